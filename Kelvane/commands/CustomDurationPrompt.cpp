// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/commands/CustomDurationPrompt.h"

#include <QRegularExpression>

#include <algorithm>

int CustomDurationPrompt::minutes(const QString& answer)
{
    // Only an optional sign and the digits at the start count, after leading whitespace. "3.7"
    // gives 3, and text with no leading digits returns `minimumMinutes`.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?)(\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(answer);
    if (!match.hasMatch())
        return minimumMinutes;
    const bool negative = match.captured(1) == QLatin1String("-");
    bool fits = false;
    const qlonglong magnitude = match.captured(2).toLongLong(&fits);
    // Digits past what a number holds are still far beyond either end.
    const qlonglong entered = fits ? (negative ? -magnitude : magnitude) : (negative ? -1 : maximumMinutes + 1);
    // For example "-5" becomes 1 and "240" becomes 180. A digit string that overflows stands for
    // 181 or -1, so it clamps to 180 or 1.
    return static_cast<int>(std::clamp<qlonglong>(entered, minimumMinutes, maximumMinutes));
}
