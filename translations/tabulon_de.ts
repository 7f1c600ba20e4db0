<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TAboutF</name>
    <message>
        <source>About Tabulon</source>
        <translation>Info über Tabulon</translation>
    </message>
    <message>
        <source>Tabulon Component Suite
version %1 -- May, 2002.</source>
        <translation>Tabulon-Komponentensammlung
Version %1 -- Mai 2002.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TComponentProperty</name>
    <message>
        <source>there is no component named &quot;%1&quot; on the form</source>
        <translation>Auf dem Formular gibt es keine Komponente namens „%1“</translation>
    </message>
</context>
<context>
    <name>THTMLPreviewPage</name>
    <message>
        <source>Click here for select background color</source>
        <translation>Hier klicken, um die Hintergrundfarbe auszuwählen</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Sa&amp;ve as template ... </source>
        <translation>&amp;Als Vorlage speichern ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>Vorlage &amp;laden...</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Als HTML-Vorlage speichern</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>HTML-Vorlage laden</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Standardtext</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Hier klicken, um die Standardschriftfarbe auszuwählen</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Nicht besuchter Link</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Hier klicken, um die Farbe nicht besuchter Links auszuwählen</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Besuchter Link</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Hier klicken, um die Farbe besuchter Links auszuwählen</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Aktiver Link</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Hier klicken, um die Farbe aktiver Links auszuwählen</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Hier klicken, um die Hintergrundfarbe der Überschriftenzeile auszuwählen</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Klicken, um die Hintergrundfarbe der Überschriftenzeile auszuwählen</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Hier klicken, um die Schriftfarbe der Überschriftenzeile zu ändern</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Klicken, um die Hintergrundfarbe der ungeraden Zeilen zu ändern</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Klicken, um die Hintergrundfarbe der geraden Zeilen zu ändern</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Hier klicken, um die Schriftfarbe der Tabelle zu ändern</translation>
    </message>
</context>
<context>
    <name>TObjectInspector</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <extracomment>%1 is a property&apos;s name, such as FileName.</extracomment>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Object Inspector</source>
        <translation>Objektinspektor</translation>
    </message>
</context>
<context>
    <name>TStringListProperty</name>
    <message>
        <source>String List Editor</source>
        <translation>Stringlisten-Editor</translation>
    </message>
</context>
<context>
    <name>TTbExportEditor</name>
    <message>
        <source>Sorry, Dataset property not assigned :-(</source>
        <translation>Die Eigenschaft „Dataset“ ist leider nicht zugewiesen :-(</translation>
    </message>
    <message>
        <source>Fields Editor</source>
        <translation>Felder-Editor</translation>
    </message>
    <message>
        <source>F&amp;ields editor...</source>
        <translation>&amp;Felder-Editor...</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>&amp;Info über Tabulon...</translation>
    </message>
</context>
<context>
    <name>TTbFileNameProperty</name>
    <message>
        <source>Cascading style sheets files (*.css)|*.css</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Stylesheet-Dateien (*.css)|*.css</translation>
    </message>
    <message>
        <source>Executable files (*.exe)|*.exe</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Ausführbare Dateien (*.exe)|*.exe</translation>
    </message>
    <message>
        <source>Configurations files (*.cfg)|*.cfg</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Konfigurationsdateien (*.cfg)|*.cfg</translation>
    </message>
    <message>
        <source>All files (*)|*</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Alle Dateien (*)|*</translation>
    </message>
</context>
<context>
    <name>TTbHTMLExportEditor</name>
    <message>
        <source>Edit HTML template...</source>
        <translation>HTML-Vorlage bearbeiten...</translation>
    </message>
</context>
<context>
    <name>TTbHTMLTemplateProperty</name>
    <message>
        <source>HTML Template Editor</source>
        <translation>HTML-Vorlagen-Editor</translation>
    </message>
</context>
<context>
    <name>Tabulon</name>
    <message>
        <source>Invalid file name!</source>
        <translation>Ungültiger Dateiname!</translation>
    </message>
    <message>
        <source>Dataset not assigned!</source>
        <translation>Keine Datenmenge zugewiesen!</translation>
    </message>
    <message>
        <source>Dataset not active!</source>
        <translation>Die Datenmenge ist nicht geöffnet!</translation>
    </message>
    <message>
        <source>VirtualAlloc failed! :-(</source>
        <translation>VirtualAlloc fehlgeschlagen! :-(</translation>
    </message>
    <message>
        <source>(About %s)</source>
        <translation>(Info über %s)</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>Exporting data...</source>
        <translation>Daten werden exportiert...</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>Export &amp;starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort export?</source>
        <translation>Export abbrechen?</translation>
    </message>
    <message>
        <source>%d record(s) are exported!</source>
        <translation>Exportierte Datensätze: %d</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Column&apos;s caption</source>
        <translation>Spaltenüberschrift</translation>
    </message>
    <message>
        <source>New format value</source>
        <translation>Neuer Formatwert</translation>
    </message>
    <message>
        <source>Enter Value:</source>
        <translation>Wert eingeben:</translation>
    </message>
    <message>
        <source>%s is not a valid integer value</source>
        <translation>%s ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>MS Excel</source>
        <translation>MS Excel</translation>
    </message>
    <message>
        <source>MS Word</source>
        <translation>MS Word</translation>
    </message>
    <message>
        <source>RTF</source>
        <translation>RTF</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>Textdatei</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>DBF</source>
        <translation>DBF</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>DIFF file</source>
        <translation>DIFF-Datei</translation>
    </message>
    <message>
        <source>SYLK file</source>
        <translation>SYLK-Datei</translation>
    </message>
    <message>
        <source>LaTeX</source>
        <translation>LaTeX</translation>
    </message>
    <message>
        <source>SQL</source>
        <translation>SQL</translation>
    </message>
    <message>
        <source>Windows Clipboard</source>
        <translation>Windows-Zwischenablage</translation>
    </message>
    <message>
        <source>XLSX</source>
        <translation>XLSX</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>JSON Lines</source>
        <translation>JSON Lines</translation>
    </message>
    <message>
        <source>Microsoft Excel files (*.xls)|*.xls</source>
        <translation>Microsoft Excel-Dateien (*.xls)|*.xls</translation>
    </message>
    <message>
        <source>Microsoft Word files (*.doc)|*.doc</source>
        <translation>Microsoft Word-Dateien (*.doc)|*.doc</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)|*.rtf</source>
        <translation>RTF-Dateien (*.rtf)|*.rtf</translation>
    </message>
    <message>
        <source>HTML files (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML-Dateien (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt</source>
        <translation>Textdateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>XML files (*.xml)|*.xml</source>
        <translation>XML-Dateien (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>DBF files (*.dbf)|*.dbf</source>
        <translation>DBF-Dateien (*.dbf)|*.dbf</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>CSV-Dateien (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>DIF files (*.dif)|*.dif</source>
        <translation>DIF-Dateien (*.dif)|*.dif</translation>
    </message>
    <message>
        <source>SYLK files (*.slk)|*.slk</source>
        <translation>SYLK-Dateien (*.slk)|*.slk</translation>
    </message>
    <message>
        <source>LaTeX files (*.tex)|*.tex</source>
        <translation>LaTeX-Dateien (*.tex)|*.tex</translation>
    </message>
    <message>
        <source>SQL files (*.sql)|*.sql</source>
        <translation>SQL-Dateien (*.sql)|*.sql</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)|*.xlsx</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>JSON files (*.json)|*.json</source>
        <translation>JSON-Dateien (*.json)|*.json</translation>
    </message>
    <message>
        <source>JSON Lines files (*.jsonl)|*.jsonl</source>
        <translation>JSON Lines-Dateien (*.jsonl)|*.jsonl</translation>
    </message>
</context>
<context>
    <name>TfmExpDlg</name>
    <message>
        <source>Tabulon -- TTbExportDialog Demo</source>
        <translation>Tabulon -- TTbExportDialog-Demo</translation>
    </message>
    <message>
        <source>Export data...</source>
        <translation>Daten exportieren...</translation>
    </message>
    <message>
        <source>Select a table:</source>
        <translation>Tabelle auswählen:</translation>
    </message>
    <message>
        <source>Shows a table of a database in a grid and exports it through Tabulon&apos;s export dialog.</source>
        <translation>Zeigt eine Tabelle einer Datenbank in einem Raster an und exportiert sie über den Exportdialog von Tabulon.</translation>
    </message>
    <message>
        <source>SQLite database file (default: Tabulon&apos;s sample database)</source>
        <translation>SQLite-Datenbankdatei (Standard: die Beispieldatenbank von Tabulon)</translation>
    </message>
</context>
<context>
    <name>TfmTbFieldsEditDlg</name>
    <message>
        <source>Fields Editor</source>
        <translation>Felder-Editor</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Verfügbare Felder:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Exportierte Felder:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfmTbHTMLTemplateEditDlg</name>
    <message>
        <source>Editing HTML Template</source>
        <translation>HTML-Vorlage bearbeiten</translation>
    </message>
    <message>
        <source>Click here for select background color</source>
        <translation>Hier klicken, um die Hintergrundfarbe auszuwählen</translation>
    </message>
    <message>
        <source>&amp;Template</source>
        <translation>&amp;Vorlage</translation>
    </message>
    <message>
        <source>S&amp;ave as template ... </source>
        <translation>&amp;Als Vorlage speichern ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>Vorlage &amp;laden...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Als HTML-Vorlage speichern</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>HTML-Vorlage laden</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Standardtext</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Hier klicken, um die Standardschriftfarbe auszuwählen</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Nicht besuchter Link</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Hier klicken, um die Farbe nicht besuchter Links auszuwählen</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Besuchter Link</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Hier klicken, um die Farbe besuchter Links auszuwählen</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Aktiver Link</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Hier klicken, um die Farbe aktiver Links auszuwählen</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Hier klicken, um die Hintergrundfarbe der Überschriftenzeile auszuwählen</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Klicken, um die Hintergrundfarbe der Überschriftenzeile auszuwählen</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Hier klicken, um die Schriftfarbe der Überschriftenzeile zu ändern</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Klicken, um die Hintergrundfarbe der geraden Zeilen zu ändern</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Klicken, um die Hintergrundfarbe der ungeraden Zeilen zu ändern</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Hier klicken, um die Schriftfarbe der Tabelle zu ändern</translation>
    </message>
</context>
<context>
    <name>TfrmDesigner</name>
    <message>
        <source>Form files (*.json)|*.json|All files (*)|*</source>
        <extracomment>A file-dialog filter: descriptions and patterns between &quot;|&quot;; keep the patterns.</extracomment>
        <translation>Formulardateien (*.json)|*.json|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Data Access</source>
        <translation>Datenzugriff</translation>
    </message>
    <message>
        <source>The form: double-click a component to edit it, right-click for its commands</source>
        <translation>Das Formular: Doppelklick auf eine Komponente, um sie zu bearbeiten, Rechtsklick für ihre Befehle</translation>
    </message>
    <message>
        <source>Place a %1 on the form</source>
        <extracomment>%1 is a component&apos;s class name, such as TTbHTMLExport.</extracomment>
        <translation>%1 auf dem Formular platzieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>&amp;Info über Tabulon...</translation>
    </message>
    <message>
        <source>no component class named %1</source>
        <translation>Keine Komponentenklasse namens %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to the form?</source>
        <translation>Änderungen am Formular speichern?</translation>
    </message>
    <message>
        <source>Open form</source>
        <translation>Formular öffnen</translation>
    </message>
    <message>
        <source>Save form as</source>
        <translation>Formular speichern unter</translation>
    </message>
    <message>
        <source>The form holds no exporter with a database dataset.</source>
        <translation>Das Formular enthält keine Exportkomponente mit einer Datenmenge aus einer Datenbank.</translation>
    </message>
    <message>
        <source>Running %1...</source>
        <translation>%1 wird ausgeführt...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the exporter&apos;s name, %2 the error it raised.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ran %1</source>
        <extracomment>%1 lists the exporters&apos; names, separated by commas.</extracomment>
        <translation>Ausgeführt: %1</translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>Export Data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp</source>
        <translation>Alle Bilder (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF-Bild (*.gif)|*.gif|JPEG-Bilddatei (*.jpg)|*.jpg|JPEG-Bilddatei (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Style sheets files (*.css)|*.css|All files (*.*)|*.*</source>
        <translation>Stylesheet-Dateien (*.css)|*.css|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Open file after export</source>
        <translation>Datei nach dem Export öffnen</translation>
    </message>
    <message>
        <source>Print file after export</source>
        <translation>Datei nach dem Export drucken</translation>
    </message>
    <message>
        <source>Export &amp;Type</source>
        <translation>Export&amp;typ</translation>
    </message>
    <message>
        <source>F&amp;ields</source>
        <translation>&amp;Felder</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>For&amp;mate</translation>
    </message>
    <message>
        <source>Header &amp;&amp; F&amp;ooter</source>
        <translation>&amp;Kopf- &amp;&amp; Fußzeile</translation>
    </message>
    <message>
        <source>&amp;Captions</source>
        <translation>Übers&amp;chriften</translation>
    </message>
    <message>
        <source>&amp;HTML Options</source>
        <translation>&amp;HTML-Optionen</translation>
    </message>
    <message>
        <source>E&amp;xcel Options</source>
        <translation>E&amp;xcel-Optionen</translation>
    </message>
    <message>
        <source>S&amp;QL Options</source>
        <translation>S&amp;QL-Optionen</translation>
    </message>
    <message>
        <source>Word/RTFOptions</source>
        <translation>Word/RTF-Optionen</translation>
    </message>
    <message>
        <source>XML Options</source>
        <translation>XML-Optionen</translation>
    </message>
    <message>
        <source>XLS&amp;X Options</source>
        <translation>XLSX-&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;JSON Options</source>
        <translation>&amp;JSON-Optionen</translation>
    </message>
    <message>
        <source>Records exported:</source>
        <translation>Exportierte Datensätze:</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>Export &amp;starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source> Export to  </source>
        <translation> Exportieren nach  </translation>
    </message>
    <message>
        <source>Save Export Options...</source>
        <translation>Exportoptionen speichern...</translation>
    </message>
    <message>
        <source>Load Export Options...</source>
        <translation>Exportoptionen laden...</translation>
    </message>
    <message>
        <source>Include the selected fields</source>
        <translation>Ausgewählte Felder übernehmen</translation>
    </message>
    <message>
        <source>Include all fields</source>
        <translation>Alle Felder übernehmen</translation>
    </message>
    <message>
        <source>Exclude the selected fields</source>
        <translation>Ausgewählte Felder entfernen</translation>
    </message>
    <message>
        <source>Exclude all fields</source>
        <translation>Alle Felder entfernen</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Verfügbare Felder:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Exportierte Felder:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Integer Format</source>
        <translation>Ganzzahlformat</translation>
    </message>
    <message>
        <source>Float Format</source>
        <translation>Gleitkommaformat</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Uhrzeitformat</translation>
    </message>
    <message>
        <source>DateTime Format</source>
        <translation>Datums- und Uhrzeitformat</translation>
    </message>
    <message>
        <source>Currency Format</source>
        <translation>Währungsformat</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>User formats</source>
        <translation>Benutzerdefinierte Formate</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>L&amp;eeren</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Header text:</source>
        <translation>Kopfzeilentext:</translation>
    </message>
    <message>
        <source>Footer text:</source>
        <translation>Fußzeilentext:</translation>
    </message>
    <message>
        <source>Column captions</source>
        <translation>Spaltenüberschriften</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. Sie ist größer als %2 Bytes</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Basic</source>
        <translation>&amp;Grundeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Erweitert</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Cascade Style Sheets using</source>
        <translation>Cascading Style Sheets einbinden</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>CSS file name</source>
        <translation>CSS-Dateiname</translation>
    </message>
    <message>
        <source>Body options</source>
        <translation>Seitenoptionen</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Advanced attributes</source>
        <translation>Erweiterte Attribute</translation>
    </message>
    <message>
        <source>Table Options</source>
        <translation>Tabellenoptionen</translation>
    </message>
    <message>
        <source>Cell padding</source>
        <translation>Innenabstand</translation>
    </message>
    <message>
        <source>Cell spacing</source>
        <translation>Zellabstand</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Multi-file export</source>
        <translation>Export in mehrere Dateien</translation>
    </message>
    <message>
        <source>Use multi-file export</source>
        <translation>In mehrere Dateien exportieren</translation>
    </message>
    <message>
        <source>Maximum record(s) in single file</source>
        <translation>Höchstzahl der Datensätze pro Datei</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <source>record(s) in single file</source>
        <translation>Datensätze pro Datei</translation>
    </message>
    <message>
        <source>Page header</source>
        <translation>Kopfzeile der Seite</translation>
    </message>
    <message>
        <source>Page footer</source>
        <translation>Fußzeile der Seite</translation>
    </message>
    <message>
        <source>Default font</source>
        <translation>Standardschriftart</translation>
    </message>
    <message>
        <source>Row header font</source>
        <translation>Schriftart der Überschriftenzeile</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Farbe...</translation>
    </message>
    <message>
        <source>Table name</source>
        <translation>Tabellenname</translation>
    </message>
    <message>
        <source>Add &quot;CreateTable&quot; statement</source>
        <translation>Anweisung „CreateTable“ hinzufügen</translation>
    </message>
    <message>
        <source>Commit options</source>
        <translation>Commit-Optionen</translation>
    </message>
    <message>
        <source>Commit after</source>
        <translation>Commit nach</translation>
    </message>
    <message>
        <source>Commit after record(s)</source>
        <translation>Anzahl der Datensätze bis zum Commit</translation>
    </message>
    <message>
        <source>Commit after script</source>
        <translation>Commit am Ende des Skripts</translation>
    </message>
    <message>
        <source>record(s)</source>
        <translation>Datensätzen</translation>
    </message>
    <message>
        <source>Commit statement</source>
        <translation>Commit-Anweisung</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Export null values as</source>
        <translation>NULL-Werte exportieren als</translation>
    </message>
    <message>
        <source>Statement Term</source>
        <translation>Anweisungsende</translation>
    </message>
    <message>
        <source>Standalone</source>
        <translation>Eigenständig</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Codierung</translation>
    </message>
    <message>
        <source>Caption row above the records</source>
        <translation>Überschriftenzeile über den Datensätzen</translation>
    </message>
    <message>
        <source>Caption row stays in view while the records scroll</source>
        <translation>Überschriftenzeile bleibt beim Scrollen sichtbar</translation>
    </message>
    <message>
        <source>Filter buttons in the caption row</source>
        <translation>Filterschaltflächen in der Überschriftenzeile</translation>
    </message>
    <message>
        <source>Records written as</source>
        <translation>Datensätze schreiben als</translation>
    </message>
    <message>
        <source>One &amp;array of objects (JSON)</source>
        <translation>Ein &amp;Array von Objekten (JSON)</translation>
    </message>
    <message>
        <source>One object a &amp;line (JSON Lines)</source>
        <translation>Ein Objekt pro &amp;Zeile (JSON Lines)</translation>
    </message>
    <message>
        <source>&amp;Dates and times in the formats of the Formats page</source>
        <translation>&amp;Datums- und Uhrzeitangaben in den Formaten der Seite „Formate“</translation>
    </message>
    <message>
        <source>Unchecked: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</source>
        <translation>Nicht aktiviert: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*</source>
        <translation>Konfigurationsdateien (*.cfg)|*.cfg|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML template file (*.htf)|*.htf</source>
        <translation>HTML-Vorlagendatei (*.htf)|*.htf</translation>
    </message>
    <message>
        <source>Tabulon Demo Application</source>
        <translation>Tabulon-Demoanwendung</translation>
    </message>
    <message>
        <source>Text File</source>
        <translation>Textdatei</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>DIF File</source>
        <translation>DIF-Datei</translation>
    </message>
    <message>
        <source>SYLK File</source>
        <translation>SYLK-Datei</translation>
    </message>
    <message>
        <source>Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</source>
        <translation>Bilder (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</translation>
    </message>
    <message>
        <source>&amp;Excel Options</source>
        <translation>E&amp;xcel-Optionen</translation>
    </message>
    <message>
        <source>&amp;SQL Options</source>
        <translation>S&amp;QL-Optionen</translation>
    </message>
    <message>
        <source>Use custom drawing</source>
        <translation>Benutzerdefiniertes Zeichnen verwenden</translation>
    </message>
    <message>
        <source>Header text</source>
        <translation>Kopfzeilentext</translation>
    </message>
    <message>
        <source>Footer text</source>
        <translation>Fußzeilentext</translation>
    </message>
    <message>
        <source>record(s) in a file</source>
        <translation>Datensätze pro Datei</translation>
    </message>
    <message>
        <source>Header lines</source>
        <translation>Kopfzeilen</translation>
    </message>
    <message>
        <source>Footer lines</source>
        <translation>Fußzeilen</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Anweisung</translation>
    </message>
    <message>
        <source>Create table</source>
        <translation>Tabelle erstellen</translation>
    </message>
    <message>
        <source>Exporting Data...</source>
        <translation>Daten werden exportiert...</translation>
    </message>
    <message>
        <source>%1 records are exported!</source>
        <translation>Exportierte Datensätze: %1</translation>
    </message>
    <message>
        <source>Exports the table &quot;country&quot; to every format of Tabulon from one window.</source>
        <translation>Exportiert die Tabelle „country“ aus einem Fenster in jedes Format von Tabulon.</translation>
    </message>
    <message>
        <source>SQLite database file with a table &quot;country&quot; (default: Tabulon&apos;s sample database)</source>
        <translation>SQLite-Datenbankdatei mit einer Tabelle „country“ (Standard: die Beispieldatenbank von Tabulon)</translation>
    </message>
</context>
</TS>
