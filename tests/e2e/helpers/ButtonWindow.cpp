// SPDX-License-Identifier: GPL-3.0-or-later
// Another program's window holding one button that fills it: each click on
// the button writes "clicked" to standard output. The title is the first
// argument; Qt's platform is the environment's (QT_QPA_PLATFORM).
#include <QApplication>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Press me"));
    button.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Button window"));
    // Large, so that part of it shows whatever other windows lie over it.
    button.resize(900, 600);
    QObject::connect(&button, &QPushButton::clicked, [] {
        std::fputs("clicked\n", stdout);
        std::fflush(stdout);
    });
    button.show();
    return app.exec();
}
