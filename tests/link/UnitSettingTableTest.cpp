#include "link/UnitSettingTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Two rows of one setting, or at one status index, would leave one of them never looked up or
// never read back from the unit.
TEST(UnitSettingTable, EverySettingHasOneRowAndAStatusIndexOfItsOwn)
{
    std::set<EUnitSetting> settings;
    std::set<int> indexes;
    for (const SUnitSettingRow& row : UnitSettingTable::Rows()) {
        EXPECT_TRUE(settings.insert(row.eSetting).second);
        EXPECT_TRUE(indexes.insert(row.nStatusIndex).second) << "index " << row.nStatusIndex;
        EXPECT_EQ(&UnitSettingTable::Row(row.eSetting), &row);
        EXPECT_EQ(UnitSettingTable::RowAtStatusIndex(row.nStatusIndex), &row);
    }
}

}  // namespace
