/*
 * Defines the suite's named texts: error messages, the About and version strings, the export
 * window's captions, the export type names and their file dialog filters. TB_TRANSLATE_NOOP
 * expands to its Text argument alone, so every constant holds the English literal and the
 * "Tabulon" context only marks it for the catalogues. The constants not wrapped in it are not
 * marked at all.
 */
#include "core/TbExpConsts.h"

// Marks a text for the translation catalogues of the windows, which show it
// in the user's language; the text itself stays the English one here.
#define TB_TRANSLATE_NOOP(Context, Text) Text

namespace tabulon {

const char* const SInvalidFileName = TB_TRANSLATE_NOOP("Tabulon", "Invalid file name!");
const char* const SDatasetNotAssigned = TB_TRANSLATE_NOOP("Tabulon", "Dataset not assigned!");
const char* const SDatasetNotActive = TB_TRANSLATE_NOOP("Tabulon", "Dataset not active!");
const char* const SVirtualAllocFailed = TB_TRANSLATE_NOOP("Tabulon", "VirtualAlloc failed! :-(");
// Takes one %s argument: the TTbCustomExportDialog constructor formats it with SProductName,
// giving "(About Tabulon)".
const char* const SAboutFormat = TB_TRANSLATE_NOOP("Tabulon", "(About %s)");
// These four are not passed through TB_TRANSLATE_NOOP, so the catalogues do not list them and they
// keep the same text in every language; SBooleanTrue and SBooleanFalse are only defaults of the
// format settings.
const char* const SProductName = "Tabulon";
const char* const SVersion = "1.99";
const char* const SBooleanTrue = "True";
const char* const SBooleanFalse = "False";

const char* const SDefCaption = TB_TRANSLATE_NOOP("Tabulon", "Export data");
const char* const SDefExportCaption = TB_TRANSLATE_NOOP("Tabulon", "Exporting data...");
const char* const SStartExportCaption = TB_TRANSLATE_NOOP("Tabulon", "&Start Export");
const char* const SCloseCaption = TB_TRANSLATE_NOOP("Tabulon", "Close");
const char* const SCancelCaption = TB_TRANSLATE_NOOP("Tabulon", "Cancel");
const char* const SAbortExport = TB_TRANSLATE_NOOP("Tabulon", "Abort export?");
// Takes one %d argument, the count of records written, which must be passed as an int: 42 gives
// "42 record(s) are exported!".
const char* const SRecordsExported = TB_TRANSLATE_NOOP("Tabulon", "%d record(s) are exported!");
const char* const SField = TB_TRANSLATE_NOOP("Tabulon", "Field");
const char* const SColCaption = TB_TRANSLATE_NOOP("Tabulon", "Column's caption");
const char* const SNewFormatValue = TB_TRANSLATE_NOOP("Tabulon", "New format value");
const char* const SEnterValue = TB_TRANSLATE_NOOP("Tabulon", "Enter Value:");
// Takes one %s argument, the text that failed to read as an integer.
const char* const SInvalidValue = TB_TRANSLATE_NOOP("Tabulon", "%s is not a valid integer value");

// ExportTypeInfo pairs each of these names with an extension and the matching filter below, in
// TAllowedExport order.
const char* const SMSExcel = TB_TRANSLATE_NOOP("Tabulon", "MS Excel");
const char* const SMSWord = TB_TRANSLATE_NOOP("Tabulon", "MS Word");
const char* const SRTF = TB_TRANSLATE_NOOP("Tabulon", "RTF");
const char* const SHTML = TB_TRANSLATE_NOOP("Tabulon", "HTML");
const char* const SText = TB_TRANSLATE_NOOP("Tabulon", "Text file");
const char* const SXML = TB_TRANSLATE_NOOP("Tabulon", "XML");
const char* const SDBF = TB_TRANSLATE_NOOP("Tabulon", "DBF");
const char* const SCSV = TB_TRANSLATE_NOOP("Tabulon", "CSV file");
const char* const SDIFF = TB_TRANSLATE_NOOP("Tabulon", "DIFF file");
const char* const SSYLK = TB_TRANSLATE_NOOP("Tabulon", "SYLK file");
const char* const SLaTeX = TB_TRANSLATE_NOOP("Tabulon", "LaTeX");
const char* const SSQL = TB_TRANSLATE_NOOP("Tabulon", "SQL");
// The clipboard has no filter constant: its row in ExportTypeInfo carries an empty extension and
// filter, since it writes no file.
const char* const SClipboard = TB_TRANSLATE_NOOP("Tabulon", "Windows Clipboard");
const char* const SXLSX = TB_TRANSLATE_NOOP("Tabulon", "XLSX");
const char* const SJSON = TB_TRANSLATE_NOOP("Tabulon", "JSON");
const char* const SJSONLines = TB_TRANSLATE_NOOP("Tabulon", "JSON Lines");

// Each filter is a single catalogue entry, so a translation must keep the "|" and the patterns
// after it unchanged for the file dialog to match files.
const char* const SMSExcelFilter = TB_TRANSLATE_NOOP("Tabulon", "Microsoft Excel files (*.xls)|*.xls");
const char* const SMSWordFilter = TB_TRANSLATE_NOOP("Tabulon", "Microsoft Word files (*.doc)|*.doc");
const char* const SRTFFilter = TB_TRANSLATE_NOOP("Tabulon", "RTF files (*.rtf)|*.rtf");
const char* const SHTMLFilter = TB_TRANSLATE_NOOP("Tabulon", "HTML files (*.html, *.htm)|*.html;*.htm");
const char* const STextFilter = TB_TRANSLATE_NOOP("Tabulon", "Text files (*.txt)|*.txt");
const char* const SXMLFilter = TB_TRANSLATE_NOOP("Tabulon", "XML files (*.xml)|*.xml");
const char* const SDBFFilter = TB_TRANSLATE_NOOP("Tabulon", "DBF files (*.dbf)|*.dbf");
const char* const SCSVFilter = TB_TRANSLATE_NOOP("Tabulon", "CSV files (*.csv)|*.csv");
const char* const SDIFFFilter = TB_TRANSLATE_NOOP("Tabulon", "DIF files (*.dif)|*.dif");
const char* const SSYLKFilter = TB_TRANSLATE_NOOP("Tabulon", "SYLK files (*.slk)|*.slk");
const char* const SLaTeXFilter = TB_TRANSLATE_NOOP("Tabulon", "LaTeX files (*.tex)|*.tex");
const char* const SSQLFilter = TB_TRANSLATE_NOOP("Tabulon", "SQL files (*.sql)|*.sql");
const char* const SXLSXFilter = TB_TRANSLATE_NOOP("Tabulon", "Excel workbooks (*.xlsx)|*.xlsx");
const char* const SJSONFilter = TB_TRANSLATE_NOOP("Tabulon", "JSON files (*.json)|*.json");
const char* const SJSONLinesFilter = TB_TRANSLATE_NOOP("Tabulon", "JSON Lines files (*.jsonl)|*.jsonl");

}  // namespace tabulon
