/*
 * Checks the Japanese property lines made from a PlgInfo. Each test fills only the fields it needs
 * and leaves the others at their defaults, which read as "not possible".
 */
#include "preview/pluginproperties.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginProperties, WithoutBarcodesSixLines) {
    PlgInfo info;
    info.CanPrintDate = 1;
    info.CanPrintTime = 2;  // only 1 counts as "can"
    const QStringList lines = pluginPropertyLines(info);
    EXPECT_EQ(lines, (QStringList{"日付の印字 ---> 可能", "時刻の印字 ---> 不可",
                                  "系統番号の印字 ---> 不可", "停名の印字 ---> 不可",
                                  "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}));
}

TEST(PluginProperties, WithBarcodesTenLines) {
    PlgInfo info;
    info.CanPrintBarcode = 1;
    info.BarcodeCount = 2;
    info.BarcodeRouteMode = 1;
    info.RouteMax = 999;
    info.StopRangeFrom = 1;
    info.StopRangeTo = 99;
    info.CorpCount = 2;
    // The four barcode details follow the barcode line at indexes 5 to 8, which moves the company
    // line from 5 to 9. Two companies are enough for switching to be possible.
    const QStringList lines = pluginPropertyLines(info);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[4], QStringLiteral("バーコード印字 ---> 可能"));
    EXPECT_EQ(lines[5], QStringLiteral("バーコード本数 ---> 2"));
    EXPECT_EQ(lines[6], QStringLiteral("バーコード系統方式 ---> 連番式"));
    EXPECT_EQ(lines[7], QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"));
    EXPECT_EQ(lines[8], QStringLiteral("停留所認識範囲 ---> 1 ～ 99"));
    EXPECT_EQ(lines[9], QStringLiteral("社名切り替え:---> 可能"));
    // Only the route mode changes, so the same line must now name the other scheme.
    info.BarcodeRouteMode = 2;
    EXPECT_EQ(pluginPropertyLines(info)[6],
              QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"));
}

}  // namespace
