#pragma once
/// \file
/// The suite's messages, filters and default captions, by name.

namespace tabulon {

extern const char* const SInvalidFileName;
extern const char* const SDatasetNotAssigned;
extern const char* const SDatasetNotActive;
extern const char* const SVirtualAllocFailed;
extern const char* const SAboutFormat;
extern const char* const SProductName;
extern const char* const SVersion;
extern const char* const SBooleanTrue;
extern const char* const SBooleanFalse;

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

}  // namespace tabulon
