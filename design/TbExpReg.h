#pragma once
/// \file
/// Registration of the suite with the designer: the palette page "Tabulon",
/// the property editors and the component editors.

namespace tabulon {

void Register();

}  // namespace tabulon
