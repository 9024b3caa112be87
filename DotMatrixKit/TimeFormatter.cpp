// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/TimeFormatter.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <cmath>

namespace TimeFormatter {
namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QChar digitOf(qint64 value)
{
    return QChar(static_cast<char16_t>(u'0' + value % 10));
}

// Minutes are not capped and there is no hours field: an hour is 60:00.
// Seconds beyond the 64-bit range saturate rather than overflow.
QString standardText(double seconds)
{
    if (!(seconds > 0))
        return QStringLiteral("00:00");
    const auto whole = platform::saturatingCast<qint64>(std::floor(seconds));
    const qint64 minutes = whole / 60;
    const qint64 rest = whole % 60;
    if (minutes >= 100)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
    // The tray formats it several times a second: one allocation, no arg().
    const QChar text[] = {digitOf(minutes / 10), digitOf(minutes), QLatin1Char(':'), digitOf(rest / 10), digitOf(rest)};
    return QString(text, 5);
}

QString minimalText(double seconds, bool showLeadingZero, bool hasReferenceTime)
{
    if (!(seconds > 0))
        return showLeadingZero && hasReferenceTime ? QStringLiteral("00") : QStringLiteral("0");
    const auto minutes = platform::saturatingCast<qint64>(seconds / 60);
    if (showLeadingZero && minutes <= 9)
        return twoDigits(minutes);
    return QString::number(minutes);
}

} // namespace

QString format(double seconds, TimeFormat timeFormat, bool showLeadingZero, std::optional<double> referenceTime)
{
    switch (timeFormat) {
    case TimeFormat::Standard:
        return standardText(seconds);
    case TimeFormat::Minimal:
        return minimalText(seconds, showLeadingZero, referenceTime.has_value());
    }
    return standardText(seconds);
}

} // namespace TimeFormatter
