/*
 * Holds the colour and font records of the named HTML templates and applies one to an HTML
 * exporter. Each record's colours are written as #RRGGBB and turned by Html into the platform's
 * byte order at compile time. HTMLTemplateRecord maps a template value to its record.
 * SetHTMLTemplate stores the value and copies the eleven fields of that record into the exporter's
 * HTMLOptions and TableOptions.
 */
#include "exporters/documents/Templates.h"

namespace tabulon {

namespace {
// Written as #RRGGBB, held with red in the lowest byte.
constexpr TColor Html(std::uint32_t RRGGBB) {
    // Swaps the outer two bytes and keeps green in place: 0x336699 becomes 0x996633, so red 0x33
    // ends in the lowest byte. Any bits above the low 24 are dropped.
    return static_cast<TColor>(((RRGGBB & 0xFF) << 16) | (RRGGBB & 0xFF00) | ((RRGGBB >> 16) & 0xFF));
}
}  // namespace

//                                PageBg            LinkFg            VLinkFg           ALinkFg
//                                TextFg            TextFace HeadBg            HeadFg
//                                EvenBg            RowFg             OddBg
const RHTMLTemplate RhtBW{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x000000), "Arial",
                          Html(0x000000), Html(0xFFFFFF), Html(0xFFFFFF), Html(0x000000), Html(0xF3F3F3)};
const RHTMLTemplate RhtClassic{Html(0x333399), Html(0x69EF7D), Html(0xFF00FF), Html(0x00FF00), Html(0xFFFFFF), "Arial",
                               Html(0xFF0000), Html(0xFFFFFF), Html(0x007AEC), Html(0xFFFFFF), Html(0x006BCE)};
const RHTMLTemplate RhtColorFul{Html(0x339966), Html(0x0066CC), Html(0x923FC1), Html(0x0000FF), Html(0xFFFFFF), "Arial",
                                Html(0xCC0033), Html(0xFFFFFF), Html(0xFFFFFF), Html(0x000000), Html(0xFAF100)};
const RHTMLTemplate RhtGray{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x000000), "Arial",
                            Html(0x808080), Html(0xFFFFFF), Html(0xFFFFFF), Html(0x000000), Html(0xEEEEEE)};
const RHTMLTemplate RhtMS_Money{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x000000), "Arial",
                                Html(0xCEC6B5), Html(0x000000), Html(0xDEE7DE), Html(0x000000), Html(0xFFFBF0)};
const RHTMLTemplate RhtMurky{Html(0x317676), Html(0xFFE760), Html(0xCCCC39), Html(0xFFFF00), Html(0xFFFFFF), "Arial",
                             Html(0x3A9393), Html(0xFFFFFF), Html(0x276262), Html(0xFFE760), Html(0x367800)};
const RHTMLTemplate RhtOlive{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x5F605F), "Arial",
                             Html(0xCFC890), Html(0x000000), Html(0xFFFFFF), Html(0x5F605F), Html(0xFFFFCF)};
const RHTMLTemplate RhtPlain{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x000000), "Arial",
                             Html(0x068FE6), Html(0xFFFFFF), Html(0xFFFFFF), Html(0x000000), Html(0xFFFCD9)};
const RHTMLTemplate RhtSimple{Html(0xFFFFFF), Html(0xFF0000), Html(0x800080), Html(0x0000FF), Html(0x004080), "Arial",
                              Html(0x336699), Html(0xFFFFFF), Html(0xFFFFFF), Html(0x000000), Html(0xFFFFCF)};

// Returns a pointer to a record with static storage, valid for the whole run. A value without a
// case gives nullptr, which callers must test before use.
const RHTMLTemplate* HTMLTemplateRecord(THTMLTemplate Template) {
    switch (Template) {
        case htBW: return &RhtBW;
        case htClassic: return &RhtClassic;
        case htColorFul: return &RhtColorFul;
        case htGray: return &RhtGray;
        case htMS_Money: return &RhtMS_Money;
        case htMurky: return &RhtMurky;
        case htOlive: return &RhtOlive;
        case htPlain: return &RhtPlain;
        case htSimple: return &RhtSimple;
        default: return nullptr;
    }
}

void TTbHTMLExport::SetHTMLTemplate(THTMLTemplate Value) {
    // Setting the template already chosen changes nothing, so options edited one by one after
    // choosing a template survive setting it again.
    if (Value == FHTMLTemplate) return;
    FHTMLTemplate = Value;
    const RHTMLTemplate* record = HTMLTemplateRecord(Value);
    // With no record the new value is still stored, but every option keeps the colours and font it
    // had.
    if (!record) return;
    // Both option objects are dereferenced without a check, so FHTMLOptions and FTableOptions must
    // exist before any call.
    THTMLOptions& h = *FHTMLOptions;
    TTableOptions& t = *FTableOptions;
    h.SetBackgroundColor(record->PageBg);
    h.SetLinkColor(record->LinkFg);
    h.SetVLinkColor(record->VLinkFg);
    h.SetALinkColor(record->ALinkFg);
    h.TextFont()->SetColor(record->TextFg);
    h.TextFont()->SetName(record->TextFace);
    t.SetHeadersRowBgColor(record->HeadBg);
    t.SetHeadersRowFontColor(record->HeadFg);
    // The record's even-row colour goes to the whole table's background; only the odd rows get a
    // colour of their own.
    t.SetTableBgColor(record->EvenBg);
    t.SetTableFontColor(record->RowFg);
    t.SetOddRowBgColor(record->OddBg);
}

}  // namespace tabulon
