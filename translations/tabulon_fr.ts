<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>THTMLPreviewPage</name>
    <message>
        <source>Click here for select background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve as template ... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tabulon</name>
    <message>
        <source>Invalid file name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset not assigned!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset not active!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VirtualAlloc failed! :-(</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(About %s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort export?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d record(s) are exported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column&apos;s caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New format value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DBF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIFF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SYLK file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LaTeX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XLSX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft Excel files (*.xls)|*.xls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft Word files (*.doc)|*.doc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTF files (*.rtf)|*.rtf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML files (*.html, *.htm)|*.html;*.htm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML files (*.xml)|*.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DBF files (*.dbf)|*.dbf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIF files (*.dif)|*.dif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SYLK files (*.slk)|*.slk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LaTeX files (*.tex)|*.tex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL files (*.sql)|*.sql</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)|*.xlsx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON files (*.json)|*.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON Lines files (*.jsonl)|*.jsonl</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>Export Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style sheets files (*.css)|*.css|All files (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file after export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print file after export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header &amp;&amp; F&amp;ooter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;HTML Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xcel Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;QL Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word/RTFOptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XLS&amp;X Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;JSON Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records exported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Export to  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Export Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Export Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include the selected fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include all fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude the selected fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude all fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Float Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DateTime Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade Style Sheets using</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSS file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell padding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-file export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use multi-file export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum record(s) in single file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record(s) in single file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row header font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &quot;CreateTable&quot; statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit after record(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit after script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commit statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export null values as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement Term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standalone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption row above the records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption row stays in view while the records scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter buttons in the caption row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records written as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One &amp;array of objects (JSON)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One object a &amp;line (JSON Lines)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dates and times in the formats of the Formats page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchecked: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML template file (*.htf)|*.htf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
