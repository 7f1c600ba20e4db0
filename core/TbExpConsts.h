#pragma once
/// \file
/// The suite's messages, filters and default captions, by name.

namespace tabulon {

/// "Invalid file name!": Execute raises it (Exception) when FileName is empty.
extern const char* const SInvalidFileName;
/// "Dataset not assigned!": Execute raises it when no Dataset is set.
extern const char* const SDatasetNotAssigned;
/// "Dataset not active!": Execute raises it when the Dataset is closed.
extern const char* const SDatasetNotActive;
/// Raised when the memory to move the end of an output file cannot be had.
extern const char* const SVirtualAllocFailed;
/// "(About %s)", the About entry of a component, with its class name.
extern const char* const SAboutFormat;
/// "Tabulon", the product name in About boxes and the command line's version.
extern const char* const SProductName;
/// The suite's version number, "1.99".
extern const char* const SVersion;
/// "True", the default of TTbFormats::BooleanTrue.
extern const char* const SBooleanTrue;
/// "False", the default of TTbFormats::BooleanFalse.
extern const char* const SBooleanFalse;

/** @{ */
/// Texts of the export window: its default title and the caption while a run
/// goes on, button captions, the question before stopping a run, the count of
/// records after one ("%d record(s) are exported!"), the headings of the captions
/// grid, and the prompt for a new format value and its error ("%s is not a valid
/// integer value").
extern const char* const SDefCaption;
extern const char* const SDefExportCaption;
extern const char* const SStartExportCaption;
extern const char* const SCloseCaption;
extern const char* const SCancelCaption;
extern const char* const SAbortExport;
extern const char* const SRecordsExported;
extern const char* const SField;
extern const char* const SColCaption;
extern const char* const SNewFormatValue;
extern const char* const SEnterValue;
extern const char* const SInvalidValue;
/** @} */

/** @{ */
/// The names of the export types as the export window lists them ("MS Excel",
/// "Text file", ...).
extern const char* const SMSExcel;
extern const char* const SMSWord;
extern const char* const SRTF;
extern const char* const SHTML;
extern const char* const SText;
extern const char* const SXML;
extern const char* const SDBF;
extern const char* const SCSV;
extern const char* const SDIFF;
extern const char* const SSYLK;
extern const char* const SLaTeX;
extern const char* const SSQL;
extern const char* const SClipboard;
extern const char* const SXLSX;
extern const char* const SJSON;
extern const char* const SJSONLines;
/** @} */

/** @{ */
/// The file dialog filters of the export types: a description, "|" and the
/// patterns separated by ";" ("HTML files (*.html, *.htm)|*.html;*.htm").
extern const char* const SMSExcelFilter;
extern const char* const SMSWordFilter;
extern const char* const SRTFFilter;
extern const char* const SHTMLFilter;
extern const char* const STextFilter;
extern const char* const SXMLFilter;
extern const char* const SDBFFilter;
extern const char* const SCSVFilter;
extern const char* const SDIFFFilter;
extern const char* const SSYLKFilter;
extern const char* const SLaTeXFilter;
extern const char* const SSQLFilter;
extern const char* const SXLSXFilter;
extern const char* const SJSONFilter;
extern const char* const SJSONLinesFilter;
/** @} */

}  // namespace tabulon
