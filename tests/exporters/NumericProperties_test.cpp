// Integer properties whose formats hold fewer values than an int: the ends of
// the range are taken, a value beyond either end is refused with the range
// named, whether it comes as text (a form file, --set) or through the setter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/Properties.h"

namespace tabulon {
namespace {

// One property to check: the class to create by name, the dotted path from that object to the
// property, and the inclusive range its text must stay in.
struct TRangeCase {
    const char* ClassName;
    const char* Path;
    std::int64_t Min;
    std::int64_t Max;
};

// The same path can appear under more than one exporter class, and each entry is checked on its
// own.
const TRangeCase kRanges[] = {
    {"TTbRTFExport", "RTFOptions.DefaultFont.Size", 1, 1638},
    {"TTbRTFExport", "RTFOptions.HeaderFont.Size", 1, 1638},
    {"TTbExcelExport", "ExcelOptions.DefaultFont.Size", 1, 1638},
    {"TTbExcelExport", "ExcelOptions.RowHeaderFont.Size", 1, 1638},
    {"TTbXLSXExport", "ExcelOptions.DefaultFont.Size", 1, 1638},
    {"TTbHTMLExport", "HTMLOptions.TextFont.Size", 1, 1638},
    {"TTbASCIIExport", "TxtOptions.Spacing", 0, 255},
    {"TTbClipboardExport", "Spacing", 0, 255},
    {"TTbHTMLExport", "TableOptions.Border", 0, INT32_MAX},
    {"TTbHTMLExport", "TableOptions.CellPadding", 0, INT32_MAX},
    {"TTbHTMLExport", "TableOptions.CellSpacing", 0, INT32_MAX},
};

// The range part of the expected message: {1, 1638} gives "is out of range (1..1638)".
std::string RangeText(const TRangeCase& C) {
    return "is out of range (" + std::to_string(C.Min) + ".." + std::to_string(C.Max) + ")";
}

TEST(NumericPropertyRanges, TheEndsAreTakenAndOneBeyondIsRefusedNamingTheRange) {
    for (const TRangeCase& c : kRanges) {
        SCOPED_TRACE(std::string(c.ClassName) + " " + c.Path);
        std::unique_ptr<TComponent> exporter(CreateComponentByClassName(c.ClassName, nullptr));
        ASSERT_NE(exporter, nullptr);
        TPersistent* owner = nullptr;
        // Sets owner to the object that holds the last property of the path; info is read and
        // written against that owner, not against the exporter.
        const TPropInfo* info = ResolvePropertyPath(*exporter, c.Path, owner);
        for (const std::int64_t value : {c.Min, c.Max}) {
            SetPropertyText(*owner, *info, std::to_string(value));
            EXPECT_EQ(info->GetText(*owner), std::to_string(value));
        }
        const std::string kept = info->GetText(*owner);
        // Values just past each end, and values far outside; those that fall inside a wide range
        // (2^30 inside 0..INT32_MAX) are skipped below.
        for (const std::int64_t beyond : {c.Min - 1, c.Max + 1, std::int64_t{1} << 30, -(std::int64_t{1} << 30),
                                          std::int64_t{INT32_MAX} + 1, std::int64_t{INT64_MIN}}) {
            if (beyond >= c.Min && beyond <= c.Max) continue;
            SCOPED_TRACE(beyond);
            try {
                SetPropertyText(*owner, *info, std::to_string(beyond));
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_THAT(e.what(), testing::HasSubstr("property \"" + info->Name + "\""));
                EXPECT_THAT(e.what(), testing::HasSubstr(RangeText(c)));
            }
            // A refused value leaves the last one accepted, the range's Max, in place.
            EXPECT_EQ(info->GetText(*owner), kept);
        }
    }
}

TEST(NumericPropertyRanges, SettersRefuseWhatTheTextWouldNotGive) {
    TFont font;
    font.SetSize(1638);
    EXPECT_THROW(font.SetSize(1639), EConvertError);
    EXPECT_THROW(font.SetSize(0), EConvertError);
    EXPECT_THROW(font.SetSize(INT32_MIN), EConvertError);
    EXPECT_EQ(font.Size(), 1638);
    try {
        font.SetSize(1 << 30);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        // 1 << 30 is 1073741824; the setter's message quotes the value and the range but names no
        // property.
        EXPECT_STREQ(e.what(), "'1073741824' is out of range (1..1638)");
    }
}

}  // namespace
}  // namespace tabulon
