#include "core/TbExpConsts.h"

namespace tabulon {

const char* const SInvalidFileName = "Invalid file name!";
const char* const SDatasetNotAssigned = "Dataset not assigned!";
const char* const SDatasetNotActive = "Dataset not active!";
const char* const SVirtualAllocFailed = "VirtualAlloc failed! :-(";
const char* const SAboutFormat = "(About %s)";
const char* const SProductName = "Tabulon";
const char* const SVersion = "1.99";
const char* const SBooleanTrue = "True";
const char* const SBooleanFalse = "False";

const char* const SDefCaption = "Export data";
const char* const SDefExportCaption = "Exporting data...";
const char* const SStartExportCaption = "&Start Export";
const char* const SCloseCaption = "Close";
const char* const SCancelCaption = "Cancel";
const char* const SAbortExport = "Abort export?";
const char* const SRecordsExported = "%d record(s) are exported!";
const char* const SField = "Field";
const char* const SColCaption = "Column's caption";
const char* const SNewFormatValue = "New format value";
const char* const SEnterValue = "Enter Value:";
const char* const SInvalidValue = "%s is not a valid integer value";

const char* const SMSExcel = "MS Excel";
const char* const SMSWord = "MS Word";
const char* const SRTF = "RTF";
const char* const SHTML = "HTML";
const char* const SText = "Text file";
const char* const SXML = "XML";
const char* const SDBF = "DBF";
const char* const SCSV = "CSV file";
const char* const SDIFF = "DIFF file";
const char* const SSYLK = "SYLK file";
const char* const SLaTeX = "LaTeX";
const char* const SSQL = "SQL";
const char* const SClipboard = "Windows Clipboard";
const char* const SXLSX = "XLSX";
const char* const SJSON = "JSON";
const char* const SJSONLines = "JSON Lines";

const char* const SMSExcelFilter = "Microsoft Excel files (*.xls)|*.xls";
const char* const SMSWordFilter = "Microsoft Word files (*.doc)|*.doc";
const char* const SRTFFilter = "RTF files (*.rtf)|*.rtf";
const char* const SHTMLFilter = "HTML files (*.html, *.htm)|*.html;*.htm";
const char* const STextFilter = "Text files (*.txt)|*.txt";
const char* const SXMLFilter = "XML files (*.xml)|*.xml";
const char* const SDBFFilter = "DBF files (*.dbf)|*.dbf";
const char* const SCSVFilter = "CSV files (*.csv)|*.csv";
const char* const SDIFFFilter = "DIF files (*.dif)|*.dif";
const char* const SSYLKFilter = "SYLK files (*.slk)|*.slk";
const char* const SLaTeXFilter = "LaTeX files (*.tex)|*.tex";
const char* const SSQLFilter = "SQL files (*.sql)|*.sql";
const char* const SXLSXFilter = "Excel workbooks (*.xlsx)|*.xlsx";
const char* const SJSONFilter = "JSON files (*.json)|*.json";
const char* const SJSONLinesFilter = "JSON Lines files (*.jsonl)|*.jsonl";

}  // namespace tabulon
