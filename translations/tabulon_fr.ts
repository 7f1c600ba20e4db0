<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
    <name>Tabulon</name>
    <message>
        <source>Invalid file name!</source>
        <translation>Nom de fichier non valide !</translation>
    </message>
    <message>
        <source>Dataset not assigned!</source>
        <translation>Aucun jeu de données n&apos;est affecté !</translation>
    </message>
    <message>
        <source>Dataset not active!</source>
        <translation>Le jeu de données n&apos;est pas ouvert !</translation>
    </message>
    <message>
        <source>VirtualAlloc failed! :-(</source>
        <translation>Échec de VirtualAlloc ! :-(</translation>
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
        <translation>Interrompre l&apos;exportation ?</translation>
    </message>
    <message>
        <source>%d record(s) are exported!</source>
        <translation>%d enregistrement(s) exporté(s) !</translation>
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
        <translation>Saisissez la valeur :</translation>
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
        <translation>Enregistrements exportés :</translation>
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
        <translation>Champs disponibles :</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Champs exportés :</translation>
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
        <translation>Texte de l&apos;en-tête :</translation>
    </message>
    <message>
        <source>Footer text:</source>
        <translation>Texte du pied de page :</translation>
    </message>
    <message>
        <source>Column captions</source>
        <translation>Intitulés des colonnes</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>Impossible de lire le fichier « %1 ». Sa taille dépasse %2 octets</translation>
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
        <translation>Non coché : ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*</source>
        <translation>Fichiers de configuration (*.cfg)|*.cfg|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML template file (*.htf)|*.htf</source>
        <translation>Modèles HTML (*.htf)|*.htf</translation>
    </message>
</context>
</TS>
