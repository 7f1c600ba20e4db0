#pragma once
/// \file
/// The named colour templates of the HTML exporter: ten colours and a font name
/// each, applied in one step through TTbHTMLExport::SetHTMLTemplate.
#include <cstdint>
#include <string>

#include "exporters/documents/TbHTMLExport.h"

namespace tabulon {

/// The colours and font of one template, each the value of the option it sets.
/// Colours are platform colours (red in the lowest byte).
struct RHTMLTemplate {
    TColor PageBg;         ///< HTMLOptions.BackgroundColor
    TColor LinkFg;         ///< HTMLOptions.LinkColor
    TColor VLinkFg;        ///< HTMLOptions.VLinkColor
    TColor ALinkFg;        ///< HTMLOptions.ALinkColor
    TColor TextFg;         ///< HTMLOptions.TextFont.Color
    const char* TextFace;  ///< HTMLOptions.TextFont.Name
    TColor HeadBg;         ///< TableOptions.HeadersRowBgColor
    TColor HeadFg;         ///< TableOptions.HeadersRowFontColor
    TColor EvenBg;         ///< TableOptions.TableBgColor
    TColor RowFg;          ///< TableOptions.TableFontColor
    TColor OddBg;          ///< TableOptions.OddRowBgColor
};

/** @{ */
/// The records of the named templates (htBW to htSimple), as HTMLTemplateRecord
/// gives them.
extern const RHTMLTemplate RhtBW;
extern const RHTMLTemplate RhtClassic;
extern const RHTMLTemplate RhtColorFul;
extern const RHTMLTemplate RhtGray;
extern const RHTMLTemplate RhtMS_Money;
extern const RHTMLTemplate RhtMurky;
extern const RHTMLTemplate RhtOlive;
extern const RHTMLTemplate RhtPlain;
extern const RHTMLTemplate RhtSimple;
/** @} */

/// The record of a template; nullptr for htCustom, which has none.
const RHTMLTemplate* HTMLTemplateRecord(THTMLTemplate Template);

}  // namespace tabulon
