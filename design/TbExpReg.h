#pragma once
/// \file
/// Registration of the suite with the designer: the palette page "Tabulon",
/// the property editors and the component editors.

namespace tabulon {

/// Registers the export window and the exporters on the palette page "Tabulon",
/// the property editors (file names, format pictures, HTML template, About) and
/// the component editors of the exporters. Calling it twice registers
/// everything twice; ClearRegistrations first when loading the package again.
void Register();

}  // namespace tabulon
