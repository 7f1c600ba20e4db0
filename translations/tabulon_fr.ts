<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>TAboutF</name>
    <message>
        <source>About Tabulon</source>
        <translation>À propos de Tabulon</translation>
    </message>
    <message>
        <source>Tabulon Component Suite
version %1 -- May, 2002.</source>
        <translation>Suite de composants Tabulon
version %1 -- mai 2002.</translation>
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
        <translation>il n&apos;y a aucun composant nommé «&#xa0;%1&#xa0;» sur le formulaire</translation>
    </message>
</context>
<context>
    <name>THTMLPreviewPage</name>
    <message>
        <source>Click here for select background color</source>
        <translation>Cliquez ici pour choisir la couleur d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Sa&amp;ve as template ... </source>
        <translation>E&amp;nregistrer comme modèle ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>Charger un &amp;modèle...</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Enregistrer comme modèle HTML</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>Charger un modèle HTML</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Texte par défaut</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Cliquez ici pour choisir la couleur de la police par défaut</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Lien non visité</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens non visités</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Lien visité</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens visités</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Lien actif</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens actifs</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Cliquez ici pour choisir la couleur de la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Cliquez pour choisir la couleur de la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Cliquez ici pour changer la police des intitulés</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Cliquez pour changer la couleur des lignes impaires</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Cliquez pour changer la couleur des lignes paires</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Cliquez ici pour changer la police du tableau</translation>
    </message>
</context>
<context>
    <name>TObjectInspector</name>
    <message>
        <source>Property</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <extracomment>%1 is a property&apos;s name, such as FileName.</extracomment>
        <translation>Modifier %1</translation>
    </message>
    <message>
        <source>Object Inspector</source>
        <translation>Inspecteur d&apos;objets</translation>
    </message>
</context>
<context>
    <name>TStringListProperty</name>
    <message>
        <source>String List Editor</source>
        <translation>Éditeur de liste de chaînes</translation>
    </message>
</context>
<context>
    <name>TTbExportEditor</name>
    <message>
        <source>Sorry, Dataset property not assigned :-(</source>
        <translation>Désolé, la propriété Dataset n&apos;est pas affectée :-(</translation>
    </message>
    <message>
        <source>Fields Editor</source>
        <translation>Éditeur de champs</translation>
    </message>
    <message>
        <source>F&amp;ields editor...</source>
        <translation>Éditeur de &amp;champs...</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>À &amp;propos de Tabulon...</translation>
    </message>
</context>
<context>
    <name>TTbFileNameProperty</name>
    <message>
        <source>Cascading style sheets files (*.css)|*.css</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Feuilles de style en cascade (*.css)|*.css</translation>
    </message>
    <message>
        <source>Executable files (*.exe)|*.exe</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Fichiers exécutables (*.exe)|*.exe</translation>
    </message>
    <message>
        <source>Configurations files (*.cfg)|*.cfg</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Fichiers de configuration (*.cfg)|*.cfg</translation>
    </message>
    <message>
        <source>All files (*)|*</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Tous les fichiers (*)|*</translation>
    </message>
</context>
<context>
    <name>TTbHTMLExportEditor</name>
    <message>
        <source>Edit HTML template...</source>
        <translation>Modifier le modèle HTML...</translation>
    </message>
</context>
<context>
    <name>TTbHTMLTemplateProperty</name>
    <message>
        <source>HTML Template Editor</source>
        <translation>Éditeur de modèle HTML</translation>
    </message>
</context>
<context>
    <name>Tabulon</name>
    <message>
        <source>Invalid file name!</source>
        <translation>Nom de fichier non valide&#xa0;!</translation>
    </message>
    <message>
        <source>Dataset not assigned!</source>
        <translation>Aucun jeu de données n&apos;est affecté&#xa0;!</translation>
    </message>
    <message>
        <source>Dataset not active!</source>
        <translation>Le jeu de données n&apos;est pas ouvert&#xa0;!</translation>
    </message>
    <message>
        <source>VirtualAlloc failed! :-(</source>
        <translation>Échec de VirtualAlloc&#xa0;! :-(</translation>
    </message>
    <message>
        <source>(About %s)</source>
        <translation>(À propos de %s)</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>Exporter les données</translation>
    </message>
    <message>
        <source>Exporting data...</source>
        <translation>Exportation des données...</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>&amp;Démarrer l&apos;exportation</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Abort export?</source>
        <translation>Interrompre l&apos;exportation&#xa0;?</translation>
    </message>
    <message>
        <source>%d record(s) are exported!</source>
        <translation>%d enregistrement(s) exporté(s)&#xa0;!</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <source>Column&apos;s caption</source>
        <translation>Intitulé de la colonne</translation>
    </message>
    <message>
        <source>New format value</source>
        <translation>Nouvelle valeur de format</translation>
    </message>
    <message>
        <source>Enter Value:</source>
        <translation>Saisissez la valeur&#xa0;:</translation>
    </message>
    <message>
        <source>%s is not a valid integer value</source>
        <translation>%s n&apos;est pas un nombre entier valide</translation>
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
        <translation>Fichier texte</translation>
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
        <translation>Fichier CSV</translation>
    </message>
    <message>
        <source>DIFF file</source>
        <translation>Fichier DIFF</translation>
    </message>
    <message>
        <source>SYLK file</source>
        <translation>Fichier SYLK</translation>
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
        <translation>Presse-papiers Windows</translation>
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
        <translation>Fichiers Microsoft Excel (*.xls)|*.xls</translation>
    </message>
    <message>
        <source>Microsoft Word files (*.doc)|*.doc</source>
        <translation>Fichiers Microsoft Word (*.doc)|*.doc</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)|*.rtf</source>
        <translation>Fichiers RTF (*.rtf)|*.rtf</translation>
    </message>
    <message>
        <source>HTML files (*.html, *.htm)|*.html;*.htm</source>
        <translation>Fichiers HTML (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt</source>
        <translation>Fichiers texte (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>XML files (*.xml)|*.xml</source>
        <translation>Fichiers XML (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>DBF files (*.dbf)|*.dbf</source>
        <translation>Fichiers DBF (*.dbf)|*.dbf</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>Fichiers CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>DIF files (*.dif)|*.dif</source>
        <translation>Fichiers DIF (*.dif)|*.dif</translation>
    </message>
    <message>
        <source>SYLK files (*.slk)|*.slk</source>
        <translation>Fichiers SYLK (*.slk)|*.slk</translation>
    </message>
    <message>
        <source>LaTeX files (*.tex)|*.tex</source>
        <translation>Fichiers LaTeX (*.tex)|*.tex</translation>
    </message>
    <message>
        <source>SQL files (*.sql)|*.sql</source>
        <translation>Fichiers SQL (*.sql)|*.sql</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)|*.xlsx</source>
        <translation>Classeurs Excel (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>JSON files (*.json)|*.json</source>
        <translation>Fichiers JSON (*.json)|*.json</translation>
    </message>
    <message>
        <source>JSON Lines files (*.jsonl)|*.jsonl</source>
        <translation>Fichiers JSON Lines (*.jsonl)|*.jsonl</translation>
    </message>
</context>
<context>
    <name>TfmExpDlg</name>
    <message>
        <source>Tabulon -- TTbExportDialog Demo</source>
        <translation>Tabulon -- Démonstration de TTbExportDialog</translation>
    </message>
    <message>
        <source>Export data...</source>
        <translation>Exporter les données...</translation>
    </message>
    <message>
        <source>Select a table:</source>
        <translation>Choisissez une table&#xa0;:</translation>
    </message>
    <message>
        <source>Shows a table of a database in a grid and exports it through Tabulon&apos;s export dialog.</source>
        <translation>Affiche une table d&apos;une base de données dans une grille et l&apos;exporte au moyen de la boîte de dialogue d&apos;exportation de Tabulon.</translation>
    </message>
    <message>
        <source>SQLite database file (default: Tabulon&apos;s sample database)</source>
        <translation>Fichier de base de données SQLite (par défaut&#xa0;: la base de données d&apos;exemple de Tabulon)</translation>
    </message>
</context>
<context>
    <name>TfmTbFieldsEditDlg</name>
    <message>
        <source>Fields Editor</source>
        <translation>Éditeur de champs</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Champs disponibles&#xa0;:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Champs exportés&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TfmTbHTMLTemplateEditDlg</name>
    <message>
        <source>Editing HTML Template</source>
        <translation>Modification du modèle HTML</translation>
    </message>
    <message>
        <source>Click here for select background color</source>
        <translation>Cliquez ici pour choisir la couleur d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>&amp;Template</source>
        <translation>&amp;Modèle</translation>
    </message>
    <message>
        <source>S&amp;ave as template ... </source>
        <translation>E&amp;nregistrer comme modèle ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>&amp;Charger un modèle...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Enregistrer comme modèle HTML</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>Charger un modèle HTML</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Texte par défaut</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Cliquez ici pour choisir la couleur de la police par défaut</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Lien non visité</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens non visités</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Lien visité</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens visités</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Lien actif</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Cliquez ici pour choisir la couleur des liens actifs</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Cliquez ici pour choisir la couleur de la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Cliquez pour choisir la couleur de la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Cliquez ici pour changer la police des intitulés</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Cliquez pour changer la couleur des lignes paires</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Cliquez pour changer la couleur des lignes impaires</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Cliquez ici pour changer la police du tableau</translation>
    </message>
</context>
<context>
    <name>TfrmDesigner</name>
    <message>
        <source>Form files (*.json)|*.json|All files (*)|*</source>
        <extracomment>A file-dialog filter: descriptions and patterns between &quot;|&quot;; keep the patterns.</extracomment>
        <translation>Fichiers de formulaire (*.json)|*.json|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Data Access</source>
        <translation>Accès aux données</translation>
    </message>
    <message>
        <source>The form: double-click a component to edit it, right-click for its commands</source>
        <translation>Le formulaire&#xa0;: double-cliquez sur un composant pour le modifier, cliquez dessus avec le bouton droit pour afficher ses commandes</translation>
    </message>
    <message>
        <source>Place a %1 on the form</source>
        <extracomment>%1 is a component&apos;s class name, such as TTbHTMLExport.</extracomment>
        <translation>Placer un composant %1 sur le formulaire</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;xécuter</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>À &amp;propos de Tabulon...</translation>
    </message>
    <message>
        <source>no component class named %1</source>
        <translation>aucune classe de composant nommée %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Save changes to the form?</source>
        <translation>Enregistrer les modifications du formulaire&#xa0;?</translation>
    </message>
    <message>
        <source>Open form</source>
        <translation>Ouvrir un formulaire</translation>
    </message>
    <message>
        <source>Save form as</source>
        <translation>Enregistrer le formulaire sous</translation>
    </message>
    <message>
        <source>The form holds no exporter with a database dataset.</source>
        <translation>Le formulaire ne contient aucun composant d&apos;exportation relié à un jeu de données de base de données.</translation>
    </message>
    <message>
        <source>Running %1...</source>
        <translation>Exécution de %1...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the exporter&apos;s name, %2 the error it raised.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Ran %1</source>
        <extracomment>%1 lists the exporters&apos; names, separated by commas.</extracomment>
        <translation>Exécution terminée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>Export Data</source>
        <translation>Exporter les données</translation>
    </message>
    <message>
        <source>All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp</source>
        <translation>Toutes les images (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|Image GIF CompuServe (*.gif)|*.gif|Fichier image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|Images bitmap (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Style sheets files (*.css)|*.css|All files (*.*)|*.*</source>
        <translation>Feuilles de style (*.css)|*.css|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation>Fichier de destination</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Open file after export</source>
        <translation>Ouvrir le fichier après l&apos;exportation</translation>
    </message>
    <message>
        <source>Print file after export</source>
        <translation>Imprimer le fichier après l&apos;exportation</translation>
    </message>
    <message>
        <source>Export &amp;Type</source>
        <translation>&amp;Type d&apos;exportation</translation>
    </message>
    <message>
        <source>F&amp;ields</source>
        <translation>&amp;Champs</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formats</translation>
    </message>
    <message>
        <source>Header &amp;&amp; F&amp;ooter</source>
        <translation>&amp;En-tête &amp;&amp; pied de page</translation>
    </message>
    <message>
        <source>&amp;Captions</source>
        <translation>&amp;Intitulés</translation>
    </message>
    <message>
        <source>&amp;HTML Options</source>
        <translation>Options &amp;HTML</translation>
    </message>
    <message>
        <source>E&amp;xcel Options</source>
        <translation>Options E&amp;xcel</translation>
    </message>
    <message>
        <source>S&amp;QL Options</source>
        <translation>Options S&amp;QL</translation>
    </message>
    <message>
        <source>Word/RTFOptions</source>
        <translation>Options Word/RTF</translation>
    </message>
    <message>
        <source>XML Options</source>
        <translation>Options XML</translation>
    </message>
    <message>
        <source>XLS&amp;X Options</source>
        <translation>Options X&amp;LSX</translation>
    </message>
    <message>
        <source>&amp;JSON Options</source>
        <translation>Options &amp;JSON</translation>
    </message>
    <message>
        <source>Records exported:</source>
        <translation>Enregistrements exportés&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>&amp;Démarrer l&apos;exportation</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source> Export to  </source>
        <translation> Exporter vers  </translation>
    </message>
    <message>
        <source>Save Export Options...</source>
        <translation>Enregistrer les options d&apos;exportation...</translation>
    </message>
    <message>
        <source>Load Export Options...</source>
        <translation>Charger les options d&apos;exportation...</translation>
    </message>
    <message>
        <source>Include the selected fields</source>
        <translation>Inclure les champs sélectionnés</translation>
    </message>
    <message>
        <source>Include all fields</source>
        <translation>Inclure tous les champs</translation>
    </message>
    <message>
        <source>Exclude the selected fields</source>
        <translation>Exclure les champs sélectionnés</translation>
    </message>
    <message>
        <source>Exclude all fields</source>
        <translation>Exclure tous les champs</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Champs disponibles&#xa0;:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Champs exportés&#xa0;:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Communs</translation>
    </message>
    <message>
        <source>Integer Format</source>
        <translation>Format des entiers</translation>
    </message>
    <message>
        <source>Float Format</source>
        <translation>Format des nombres décimaux</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Format des dates</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Format des heures</translation>
    </message>
    <message>
        <source>DateTime Format</source>
        <translation>Format des dates et heures</translation>
    </message>
    <message>
        <source>Currency Format</source>
        <translation>Format monétaire</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>User formats</source>
        <translation>Formats utilisateur</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Header text:</source>
        <translation>Texte de l&apos;en-tête&#xa0;:</translation>
    </message>
    <message>
        <source>Footer text:</source>
        <translation>Texte du pied de page&#xa0;:</translation>
    </message>
    <message>
        <source>Column captions</source>
        <translation>Intitulés des colonnes</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;». Sa taille dépasse %2 octets</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>A&amp;perçu</translation>
    </message>
    <message>
        <source>&amp;Basic</source>
        <translation>&amp;Général</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Avancé</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Cascade Style Sheets using</source>
        <translation>Feuilles de style en cascade (CSS)</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Internes</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Externes</translation>
    </message>
    <message>
        <source>CSS file name</source>
        <translation>Nom du fichier CSS</translation>
    </message>
    <message>
        <source>Body options</source>
        <translation>Options du corps de la page</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Nom de la police</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Advanced attributes</source>
        <translation>Attributs avancés</translation>
    </message>
    <message>
        <source>Table Options</source>
        <translation>Options du tableau</translation>
    </message>
    <message>
        <source>Cell padding</source>
        <translation>Marge intérieure des cellules</translation>
    </message>
    <message>
        <source>Cell spacing</source>
        <translation>Espacement des cellules</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Multi-file export</source>
        <translation>Exportation en plusieurs fichiers</translation>
    </message>
    <message>
        <source>Use multi-file export</source>
        <translation>Exporter en plusieurs fichiers</translation>
    </message>
    <message>
        <source>Maximum record(s) in single file</source>
        <translation>Nombre maximal d&apos;enregistrements par fichier</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Au maximum</translation>
    </message>
    <message>
        <source>record(s) in single file</source>
        <translation>enregistrement(s) par fichier</translation>
    </message>
    <message>
        <source>Page header</source>
        <translation>En-tête de page</translation>
    </message>
    <message>
        <source>Page footer</source>
        <translation>Pied de page</translation>
    </message>
    <message>
        <source>Default font</source>
        <translation>Police par défaut</translation>
    </message>
    <message>
        <source>Row header font</source>
        <translation>Police de la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Couleur...</translation>
    </message>
    <message>
        <source>Table name</source>
        <translation>Nom de la table</translation>
    </message>
    <message>
        <source>Add &quot;CreateTable&quot; statement</source>
        <translation>Ajouter l&apos;instruction &quot;CreateTable&quot;</translation>
    </message>
    <message>
        <source>Commit options</source>
        <translation>Options de validation</translation>
    </message>
    <message>
        <source>Commit after</source>
        <translation>Valider après</translation>
    </message>
    <message>
        <source>Commit after record(s)</source>
        <translation>Valider après enregistrement(s)</translation>
    </message>
    <message>
        <source>Commit after script</source>
        <translation>Valider à la fin du script</translation>
    </message>
    <message>
        <source>record(s)</source>
        <translation>enregistrement(s)</translation>
    </message>
    <message>
        <source>Commit statement</source>
        <translation>Instruction de validation</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Autres options</translation>
    </message>
    <message>
        <source>Export null values as</source>
        <translation>Exporter les valeurs NULL sous la forme</translation>
    </message>
    <message>
        <source>Statement Term</source>
        <translation>Fin d&apos;instruction</translation>
    </message>
    <message>
        <source>Standalone</source>
        <translation>Document autonome (standalone)</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Encodage</translation>
    </message>
    <message>
        <source>Caption row above the records</source>
        <translation>Ligne d&apos;intitulés au-dessus des enregistrements</translation>
    </message>
    <message>
        <source>Caption row stays in view while the records scroll</source>
        <translation>La ligne d&apos;intitulés reste visible pendant le défilement des enregistrements</translation>
    </message>
    <message>
        <source>Filter buttons in the caption row</source>
        <translation>Boutons de filtre dans la ligne d&apos;intitulés</translation>
    </message>
    <message>
        <source>Records written as</source>
        <translation>Enregistrements écrits sous forme de</translation>
    </message>
    <message>
        <source>One &amp;array of objects (JSON)</source>
        <translation>Un t&amp;ableau d&apos;objets (JSON)</translation>
    </message>
    <message>
        <source>One object a &amp;line (JSON Lines)</source>
        <translation>Un objet par li&amp;gne (JSON Lines)</translation>
    </message>
    <message>
        <source>&amp;Dates and times in the formats of the Formats page</source>
        <translation>Dates et heures &amp;selon les formats de la page Formats</translation>
    </message>
    <message>
        <source>Unchecked: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</source>
        <translation>Non coché&#xa0;: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*</source>
        <translation>Fichiers de configuration (*.cfg)|*.cfg|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML template file (*.htf)|*.htf</source>
        <translation>Modèles HTML (*.htf)|*.htf</translation>
    </message>
    <message>
        <source>Tabulon Demo Application</source>
        <translation>Application de démonstration Tabulon</translation>
    </message>
    <message>
        <source>Text File</source>
        <translation>Fichier texte</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>Fichier CSV</translation>
    </message>
    <message>
        <source>DIF File</source>
        <translation>Fichier DIF</translation>
    </message>
    <message>
        <source>SYLK File</source>
        <translation>Fichier SYLK</translation>
    </message>
    <message>
        <source>Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</source>
        <translation>Images (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</translation>
    </message>
    <message>
        <source>&amp;Excel Options</source>
        <translation>Options E&amp;xcel</translation>
    </message>
    <message>
        <source>&amp;SQL Options</source>
        <translation>Options S&amp;QL</translation>
    </message>
    <message>
        <source>Use custom drawing</source>
        <translation>Utiliser une mise en forme personnalisée</translation>
    </message>
    <message>
        <source>Header text</source>
        <translation>Texte de l&apos;en-tête</translation>
    </message>
    <message>
        <source>Footer text</source>
        <translation>Texte du pied de page</translation>
    </message>
    <message>
        <source>record(s) in a file</source>
        <translation>enregistrement(s) par fichier</translation>
    </message>
    <message>
        <source>Header lines</source>
        <translation>Lignes d&apos;en-tête</translation>
    </message>
    <message>
        <source>Footer lines</source>
        <translation>Lignes de pied de page</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Create table</source>
        <translation>Création de la table</translation>
    </message>
    <message>
        <source>Exporting Data...</source>
        <translation>Exportation des données...</translation>
    </message>
    <message>
        <source>%1 records are exported!</source>
        <translation>%1 enregistrement(s) exporté(s)&#xa0;!</translation>
    </message>
    <message>
        <source>Exports the table &quot;country&quot; to every format of Tabulon from one window.</source>
        <translation>Exporte la table «&#xa0;country&#xa0;» vers chacun des formats de Tabulon depuis une seule fenêtre.</translation>
    </message>
    <message>
        <source>SQLite database file with a table &quot;country&quot; (default: Tabulon&apos;s sample database)</source>
        <translation>Fichier de base de données SQLite contenant une table «&#xa0;country&#xa0;» (par défaut&#xa0;: la base de données d&apos;exemple de Tabulon)</translation>
    </message>
</context>
</TS>
