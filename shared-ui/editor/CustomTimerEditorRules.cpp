// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/CustomTimerEditorRules.h"

#include "TimerCoreKit/color/CustomTimerPalette.h"
#include "TimerCoreKit/sessions/DisplayText.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace CustomTimerEditorRules {

namespace {

// Holds the editor's pure rules, shared by the draft and the view: name capping and blankness,
// whether a timer can be saved, the name counter and the phase badge with their warning
// thresholds, defaults for a new phase, and minute/second conversion. Names are counted in
// grapheme clusters rather than UTF-16 units, so a character built from several code points counts
// once.
constexpr int counterShownFrom = 20;
constexpr int badgeWarnsFrom = 11;

bool isSpaceOrTab(QChar c)
{
    // Tabs count as blank along with Unicode space separators; newlines do not.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString countOf(qsizetype count, int limit)
{
    return QString::number(count) + u'/' + QString::number(limit);
}

} // namespace

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each step to the next grapheme boundary closes one user-perceived character.
    while (boundaries.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString cappedName(const QString& name, int maxLength)
{
    return timercore::leadingCharacters(name, maxLength);
}

bool isBlankName(const QString& name)
{
    // An empty name counts as blank too, since all_of holds over no characters.
    return std::all_of(name.begin(), name.end(), isSpaceOrTab);
}

bool isSavable(const CustomTimer& timer)
{
    // NaN is no length at all, so it fails the comparison too.
    return !isBlankName(timer.name) && !timer.phases.isEmpty()
        && std::all_of(timer.phases.begin(), timer.phases.end(),
                       [](const CustomTimerPhase& phase) { return phase.duration >= 1.0; });
}

std::optional<QString> nameCounterText(const QString& name)
{
    const auto count = characterCount(name);
    if (count < counterShownFrom)
        return std::nullopt;
    // Example: a 25-character name shows "25/" followed by the timer-name limit.
    return countOf(count, timerNameMaxLength);
}

bool nameCounterWarns(const QString& name)
{
    return characterCount(name) >= timerNameMaxLength;
}

QString phaseBadgeText(qsizetype phaseCount)
{
    return countOf(phaseCount, maxPhases);
}

bool phaseBadgeWarns(qsizetype phaseCount)
{
    return phaseCount >= badgeWarnsFrom;
}

bool canAddPhase(qsizetype phaseCount)
{
    return phaseCount < maxPhases;
}

CustomTimerPhase newPhase(qsizetype phaseCount)
{
    // Colours cycle by position; with a palette of n colours, the phase added at count n reuses
    // colour 0.
    return {QUuid::createUuid(), u"Phase "_s + QString::number(phaseCount + 1), newPhaseDuration,
            static_cast<int>(phaseCount % CustomTimerPalette::colorCount)};
}

qint64 wholeMinutes(double seconds)
{
    return platform::saturatingCast<qint64>(seconds / 60);
}

double secondsOf(qint64 minutes)
{
    return static_cast<double>(minutes) * 60;
}

} // namespace CustomTimerEditorRules
