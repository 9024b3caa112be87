// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DotOptions.h"
#include "DotMatrixKit/TimeFormat.h"

#include <QJsonValue>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected case per row: the string the enum is stored as, and the name shown to the user;
// enums without a display name pass an empty one, which is never compared.
struct CaseRow {
    QString raw;
    QString displayName;
};

// Each option enum, checked against its persisted raw strings in declaration
// order, with the display name where it has one.
template <typename E>
void expectCases(const std::vector<CaseRow>& expected)
{
    // The ASSERT stops the function on a count mismatch, so indexing expected[i] below stays in
    // range; the order of allCases must match the order of the rows.
    const auto cases = platform::allCases<E>();
    ASSERT_EQ(cases.size(), expected.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(expected[i].raw.toStdString());
        EXPECT_EQ(platform::rawValue(cases[i]), expected[i].raw);
        // Each case must survive both round trips: raw string back to the enum, and enum to JSON
        // and back.
        EXPECT_EQ(platform::fromRawValue<E>(expected[i].raw), cases[i]);
        EXPECT_EQ(platform::fromJson<E>(platform::toJson(cases[i])), cases[i]);
        // The requires-expression compiles this check only for enums that have a displayName
        // overload; TimeFormat has none, so its empty names are skipped.
        if constexpr (requires { dotmatrix::displayName(cases[i]); }) {
            EXPECT_EQ(dotmatrix::displayName(cases[i]), expected[i].displayName);
        }
        // Raw strings are case-sensitive: "Contextual" is no colon mode.
        QString capitalised = expected[i].raw;
        // For example "rounded" becomes "Rounded", which must not decode; all raw strings here
        // start with a lower-case letter, so the capitalised form always differs.
        capitalised[0] = capitalised[0].toUpper();
        EXPECT_FALSE(platform::fromRawValue<E>(capitalised));
    }
}

TEST(OptionEnums, DotShapeCasesInOrder)
{
    expectCases<DotShape>({{"rounded", "Rounded"}, {"square", "Square"}});
}

TEST(OptionEnums, DotWeightCasesInOrder)
{
    expectCases<DotWeight>({{"light", "Light"}, {"regular", "Regular"}, {"bold", "Bold"}});
}

TEST(OptionEnums, ColonModeCasesInOrder)
{
    expectCases<ColonMode>({{"always", "Always"}, {"pulsing", "Pulsing"}, {"contextual", "Contextual"}});
}

TEST(OptionEnums, TimeFormatCasesInOrder)
{
    expectCases<TimeFormat>({{"standard", {}}, {"minimal", {}}});
}

// A JSON number, an unknown string and a null value all fail to decode, not just unknown strings.
TEST(OptionEnums, OnlyAStringNamingACaseDecodes)
{
    EXPECT_FALSE(platform::fromJson<DotShape>(QJsonValue(0)));
    EXPECT_FALSE(platform::fromJson<DotShape>(QJsonValue("circle")));
    EXPECT_FALSE(platform::fromJson<ColonMode>(QJsonValue()));
}

// Regular is the identity factor; Light and Bold sit 0.2 either side of it.
TEST(OptionEnums, WeightScaleFactors)
{
    EXPECT_DOUBLE_EQ(dotmatrix::scaleFactor(DotWeight::Light), 0.8);
    EXPECT_DOUBLE_EQ(dotmatrix::scaleFactor(DotWeight::Regular), 1.0);
    EXPECT_DOUBLE_EQ(dotmatrix::scaleFactor(DotWeight::Bold), 1.2);
}

} // namespace
