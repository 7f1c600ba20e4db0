<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>TAboutF</name>
    <message>
        <source>About Tabulon</source>
        <translation>Acerca de Tabulon</translation>
    </message>
    <message>
        <source>Tabulon Component Suite
version %1 -- May, 2002.</source>
        <translation>Conjunto de componentes Tabulon
versión %1 -- mayo de 2002.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TComponentProperty</name>
    <message>
        <source>there is no component named &quot;%1&quot; on the form</source>
        <translation>no hay ningún componente llamado &quot;%1&quot; en el formulario</translation>
    </message>
</context>
<context>
    <name>THTMLPreviewPage</name>
    <message>
        <source>Click here for select background color</source>
        <translation>Haga clic aquí para seleccionar el color de fondo</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Plantilla</translation>
    </message>
    <message>
        <source>Sa&amp;ve as template ... </source>
        <translation>&amp;Guardar como plantilla ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>Ca&amp;rgar plantilla...</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Guardar como plantilla HTML</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>Cargar plantilla HTML</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Texto predeterminado</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Haga clic aquí para seleccionar el color de fuente predeterminado</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Enlace no visitado</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces no visitados</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Enlace visitado</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces visitados</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Enlace activo</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces activos</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Haga clic aquí para seleccionar el color de la fila de títulos</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Haga clic para seleccionar el color de la fila de títulos</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Haga clic aquí para cambiar la fuente de los títulos</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Haga clic para cambiar el color de las filas impares</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Haga clic para cambiar el color de las filas pares</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Haga clic aquí para cambiar la fuente de la tabla</translation>
    </message>
</context>
<context>
    <name>TObjectInspector</name>
    <message>
        <source>Property</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <extracomment>%1 is a property&apos;s name, such as FileName.</extracomment>
        <translation>Editar %1</translation>
    </message>
    <message>
        <source>Object Inspector</source>
        <translation>Inspector de objetos</translation>
    </message>
</context>
<context>
    <name>TStringListProperty</name>
    <message>
        <source>String List Editor</source>
        <translation>Editor de listas de cadenas</translation>
    </message>
</context>
<context>
    <name>TTbExportEditor</name>
    <message>
        <source>Sorry, Dataset property not assigned :-(</source>
        <translation>Lo sentimos, no se ha asignado la propiedad Dataset :-(</translation>
    </message>
    <message>
        <source>Fields Editor</source>
        <translation>Editor de campos</translation>
    </message>
    <message>
        <source>F&amp;ields editor...</source>
        <translation>Editor de &amp;campos...</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>&amp;Acerca de Tabulon...</translation>
    </message>
</context>
<context>
    <name>TTbFileNameProperty</name>
    <message>
        <source>Cascading style sheets files (*.css)|*.css</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Archivos de hojas de estilo en cascada (*.css)|*.css</translation>
    </message>
    <message>
        <source>Executable files (*.exe)|*.exe</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Archivos ejecutables (*.exe)|*.exe</translation>
    </message>
    <message>
        <source>Configurations files (*.cfg)|*.cfg</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Archivos de configuración (*.cfg)|*.cfg</translation>
    </message>
    <message>
        <source>All files (*)|*</source>
        <extracomment>A file-dialog filter: translate the description, keep the patterns after &quot;|&quot;.</extracomment>
        <translation>Todos los archivos (*)|*</translation>
    </message>
</context>
<context>
    <name>TTbHTMLExportEditor</name>
    <message>
        <source>Edit HTML template...</source>
        <translation>Editar plantilla HTML...</translation>
    </message>
</context>
<context>
    <name>TTbHTMLTemplateProperty</name>
    <message>
        <source>HTML Template Editor</source>
        <translation>Editor de plantillas HTML</translation>
    </message>
</context>
<context>
    <name>Tabulon</name>
    <message>
        <source>Invalid file name!</source>
        <translation>¡Nombre de archivo no válido!</translation>
    </message>
    <message>
        <source>Dataset not assigned!</source>
        <translation>¡No se ha asignado ningún conjunto de datos!</translation>
    </message>
    <message>
        <source>Dataset not active!</source>
        <translation>¡El conjunto de datos no está activo!</translation>
    </message>
    <message>
        <source>VirtualAlloc failed! :-(</source>
        <translation>¡Error de VirtualAlloc! :-(</translation>
    </message>
    <message>
        <source>(About %s)</source>
        <translation>(Acerca de %s)</translation>
    </message>
    <message>
        <source>Export data</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>Exporting data...</source>
        <translation>Exportando datos...</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>&amp;Iniciar exportación</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Abort export?</source>
        <translation>¿Cancelar la exportación?</translation>
    </message>
    <message>
        <source>%d record(s) are exported!</source>
        <translation>¡Se han exportado %d registro(s)!</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Column&apos;s caption</source>
        <translation>Título de la columna</translation>
    </message>
    <message>
        <source>New format value</source>
        <translation>Nuevo valor de formato</translation>
    </message>
    <message>
        <source>Enter Value:</source>
        <translation>Introduzca el valor:</translation>
    </message>
    <message>
        <source>%s is not a valid integer value</source>
        <translation>%s no es un valor entero válido</translation>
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
        <translation>Archivo de texto</translation>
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
        <translation>Archivo CSV</translation>
    </message>
    <message>
        <source>DIFF file</source>
        <translation>Archivo DIFF</translation>
    </message>
    <message>
        <source>SYLK file</source>
        <translation>Archivo SYLK</translation>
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
        <translation>Portapapeles de Windows</translation>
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
        <translation>Archivos de Microsoft Excel (*.xls)|*.xls</translation>
    </message>
    <message>
        <source>Microsoft Word files (*.doc)|*.doc</source>
        <translation>Archivos de Microsoft Word (*.doc)|*.doc</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)|*.rtf</source>
        <translation>Archivos RTF (*.rtf)|*.rtf</translation>
    </message>
    <message>
        <source>HTML files (*.html, *.htm)|*.html;*.htm</source>
        <translation>Archivos HTML (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt</source>
        <translation>Archivos de texto (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>XML files (*.xml)|*.xml</source>
        <translation>Archivos XML (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>DBF files (*.dbf)|*.dbf</source>
        <translation>Archivos DBF (*.dbf)|*.dbf</translation>
    </message>
    <message>
        <source>CSV files (*.csv)|*.csv</source>
        <translation>Archivos CSV (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>DIF files (*.dif)|*.dif</source>
        <translation>Archivos DIF (*.dif)|*.dif</translation>
    </message>
    <message>
        <source>SYLK files (*.slk)|*.slk</source>
        <translation>Archivos SYLK (*.slk)|*.slk</translation>
    </message>
    <message>
        <source>LaTeX files (*.tex)|*.tex</source>
        <translation>Archivos LaTeX (*.tex)|*.tex</translation>
    </message>
    <message>
        <source>SQL files (*.sql)|*.sql</source>
        <translation>Archivos SQL (*.sql)|*.sql</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)|*.xlsx</source>
        <translation>Libros de Excel (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>JSON files (*.json)|*.json</source>
        <translation>Archivos JSON (*.json)|*.json</translation>
    </message>
    <message>
        <source>JSON Lines files (*.jsonl)|*.jsonl</source>
        <translation>Archivos JSON Lines (*.jsonl)|*.jsonl</translation>
    </message>
</context>
<context>
    <name>TfmExpDlg</name>
    <message>
        <source>Tabulon -- TTbExportDialog Demo</source>
        <translation>Tabulon -- Demostración de TTbExportDialog</translation>
    </message>
    <message>
        <source>Export data...</source>
        <translation>Exportar datos...</translation>
    </message>
    <message>
        <source>Select a table:</source>
        <translation>Seleccione una tabla:</translation>
    </message>
    <message>
        <source>Shows a table of a database in a grid and exports it through Tabulon&apos;s export dialog.</source>
        <translation>Muestra una tabla de una base de datos en una cuadrícula y la exporta con el cuadro de diálogo de exportación de Tabulon.</translation>
    </message>
    <message>
        <source>SQLite database file (default: Tabulon&apos;s sample database)</source>
        <translation>Archivo de base de datos SQLite (predeterminado: la base de datos de ejemplo de Tabulon)</translation>
    </message>
</context>
<context>
    <name>TfmTbFieldsEditDlg</name>
    <message>
        <source>Fields Editor</source>
        <translation>Editor de campos</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Campos disponibles:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Campos exportados:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TfmTbHTMLTemplateEditDlg</name>
    <message>
        <source>Editing HTML Template</source>
        <translation>Edición de plantilla HTML</translation>
    </message>
    <message>
        <source>Click here for select background color</source>
        <translation>Haga clic aquí para seleccionar el color de fondo</translation>
    </message>
    <message>
        <source>&amp;Template</source>
        <translation>&amp;Plantilla</translation>
    </message>
    <message>
        <source>S&amp;ave as template ... </source>
        <translation>&amp;Guardar como plantilla ... </translation>
    </message>
    <message>
        <source>&amp;Load template...</source>
        <translation>Ca&amp;rgar plantilla...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save as HTML template</source>
        <translation>Guardar como plantilla HTML</translation>
    </message>
    <message>
        <source>Load HTML template</source>
        <translation>Cargar plantilla HTML</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Texto predeterminado</translation>
    </message>
    <message>
        <source>Click here for default font color select</source>
        <translation>Haga clic aquí para seleccionar el color de fuente predeterminado</translation>
    </message>
    <message>
        <source>Non-visited link</source>
        <translation>Enlace no visitado</translation>
    </message>
    <message>
        <source>Click here for non-visited link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces no visitados</translation>
    </message>
    <message>
        <source>Visited link</source>
        <translation>Enlace visitado</translation>
    </message>
    <message>
        <source>Click here for visited link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces visitados</translation>
    </message>
    <message>
        <source>Active link</source>
        <translation>Enlace activo</translation>
    </message>
    <message>
        <source>Click here for active link color select</source>
        <translation>Haga clic aquí para seleccionar el color de los enlaces activos</translation>
    </message>
    <message>
        <source>Click here for header row color select</source>
        <translation>Haga clic aquí para seleccionar el color de la fila de títulos</translation>
    </message>
    <message>
        <source>Click for header row color select</source>
        <translation>Haga clic para seleccionar el color de la fila de títulos</translation>
    </message>
    <message>
        <source>Click here to header font change</source>
        <translation>Haga clic aquí para cambiar la fuente de los títulos</translation>
    </message>
    <message>
        <source>Click for even row color change</source>
        <translation>Haga clic para cambiar el color de las filas pares</translation>
    </message>
    <message>
        <source>Click for odd row color change</source>
        <translation>Haga clic para cambiar el color de las filas impares</translation>
    </message>
    <message>
        <source>Click here to table font change</source>
        <translation>Haga clic aquí para cambiar la fuente de la tabla</translation>
    </message>
</context>
<context>
    <name>TfrmDesigner</name>
    <message>
        <source>Form files (*.json)|*.json|All files (*)|*</source>
        <extracomment>A file-dialog filter: descriptions and patterns between &quot;|&quot;; keep the patterns.</extracomment>
        <translation>Archivos de formulario (*.json)|*.json|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Data Access</source>
        <translation>Acceso a datos</translation>
    </message>
    <message>
        <source>The form: double-click a component to edit it, right-click for its commands</source>
        <translation>El formulario: haga doble clic en un componente para editarlo o clic con el botón derecho para ver sus comandos</translation>
    </message>
    <message>
        <source>Place a %1 on the form</source>
        <extracomment>%1 is a component&apos;s class name, such as TTbHTMLExport.</extracomment>
        <translation>Colocar un %1 en el formulario</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Eli&amp;minar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About Tabulon...</source>
        <translation>&amp;Acerca de Tabulon...</translation>
    </message>
    <message>
        <source>no component class named %1</source>
        <translation>no hay ninguna clase de componente llamada %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Save changes to the form?</source>
        <translation>¿Desea guardar los cambios del formulario?</translation>
    </message>
    <message>
        <source>Open form</source>
        <translation>Abrir formulario</translation>
    </message>
    <message>
        <source>Save form as</source>
        <translation>Guardar formulario como</translation>
    </message>
    <message>
        <source>The form holds no exporter with a database dataset.</source>
        <translation>El formulario no contiene ningún exportador con un conjunto de datos de una base de datos.</translation>
    </message>
    <message>
        <source>Running %1...</source>
        <translation>Ejecutando %1...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is the exporter&apos;s name, %2 the error it raised.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ran %1</source>
        <extracomment>%1 lists the exporters&apos; names, separated by commas.</extracomment>
        <translation>Ejecución completada: %1</translation>
    </message>
</context>
<context>
    <name>TfrmExport</name>
    <message>
        <source>Export Data</source>
        <translation>Exportar datos</translation>
    </message>
    <message>
        <source>All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp</source>
        <translation>Todas las imágenes (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|Imagen GIF de CompuServe (*.gif)|*.gif|Archivo de imagen JPEG (*.jpg)|*.jpg|Archivo de imagen JPEG (*.jpeg)|*.jpeg|Mapas de bits (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Style sheets files (*.css)|*.css|All files (*.*)|*.*</source>
        <translation>Archivos de hojas de estilo (*.css)|*.css|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation>Archivo de destino</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Seleccionar...</translation>
    </message>
    <message>
        <source>Open file after export</source>
        <translation>Abrir el archivo después de exportar</translation>
    </message>
    <message>
        <source>Print file after export</source>
        <translation>Imprimir el archivo después de exportar</translation>
    </message>
    <message>
        <source>Export &amp;Type</source>
        <translation>&amp;Tipo de exportación</translation>
    </message>
    <message>
        <source>F&amp;ields</source>
        <translation>&amp;Campos</translation>
    </message>
    <message>
        <source>&amp;Formats</source>
        <translation>&amp;Formatos</translation>
    </message>
    <message>
        <source>Header &amp;&amp; F&amp;ooter</source>
        <translation>Encabezado &amp;&amp; &amp;pie</translation>
    </message>
    <message>
        <source>&amp;Captions</source>
        <translation>Tít&amp;ulos</translation>
    </message>
    <message>
        <source>&amp;HTML Options</source>
        <translation>Opciones de &amp;HTML</translation>
    </message>
    <message>
        <source>E&amp;xcel Options</source>
        <translation>Opciones de E&amp;xcel</translation>
    </message>
    <message>
        <source>S&amp;QL Options</source>
        <translation>Opciones de S&amp;QL</translation>
    </message>
    <message>
        <source>Word/RTFOptions</source>
        <translation>Opciones de Word/RTF</translation>
    </message>
    <message>
        <source>XML Options</source>
        <translation>Opciones de XML</translation>
    </message>
    <message>
        <source>XLS&amp;X Options</source>
        <translation>Opciones de X&amp;LSX</translation>
    </message>
    <message>
        <source>&amp;JSON Options</source>
        <translation>Opciones de &amp;JSON</translation>
    </message>
    <message>
        <source>Records exported:</source>
        <translation>Registros exportados:</translation>
    </message>
    <message>
        <source>&amp;Start Export</source>
        <translation>&amp;Iniciar exportación</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source> Export to  </source>
        <translation> Exportar a  </translation>
    </message>
    <message>
        <source>Save Export Options...</source>
        <translation>Guardar opciones de exportación...</translation>
    </message>
    <message>
        <source>Load Export Options...</source>
        <translation>Cargar opciones de exportación...</translation>
    </message>
    <message>
        <source>Include the selected fields</source>
        <translation>Incluir los campos seleccionados</translation>
    </message>
    <message>
        <source>Include all fields</source>
        <translation>Incluir todos los campos</translation>
    </message>
    <message>
        <source>Exclude the selected fields</source>
        <translation>Excluir los campos seleccionados</translation>
    </message>
    <message>
        <source>Exclude all fields</source>
        <translation>Excluir todos los campos</translation>
    </message>
    <message>
        <source>Available fields:</source>
        <translation>Campos disponibles:</translation>
    </message>
    <message>
        <source>Exported fields:</source>
        <translation>Campos exportados:</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Comunes</translation>
    </message>
    <message>
        <source>Integer Format</source>
        <translation>Formato de enteros</translation>
    </message>
    <message>
        <source>Float Format</source>
        <translation>Formato de decimales</translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation>Formato de fecha</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>DateTime Format</source>
        <translation>Formato de fecha y hora</translation>
    </message>
    <message>
        <source>Currency Format</source>
        <translation>Formato de moneda</translation>
    </message>
    <message>
        <source>User</source>
        <translation>De usuario</translation>
    </message>
    <message>
        <source>User formats</source>
        <translation>Formatos de usuario</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Eli&amp;minar</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vaciar</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Header text:</source>
        <translation>Texto del encabezado:</translation>
    </message>
    <message>
        <source>Footer text:</source>
        <translation>Texto del pie de página:</translation>
    </message>
    <message>
        <source>Column captions</source>
        <translation>Títulos de columna</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. It is larger than %2 bytes</source>
        <translation>No se puede leer el archivo &quot;%1&quot;. Ocupa más de %2 bytes</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vista previa</translation>
    </message>
    <message>
        <source>&amp;Basic</source>
        <translation>&amp;Básico</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Avanzado</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Cascade Style Sheets using</source>
        <translation>Uso de hojas de estilo en cascada</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Internas</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Externas</translation>
    </message>
    <message>
        <source>CSS file name</source>
        <translation>Nombre del archivo CSS</translation>
    </message>
    <message>
        <source>Body options</source>
        <translation>Opciones del cuerpo</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Nombre de fuente</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Advanced attributes</source>
        <translation>Atributos avanzados</translation>
    </message>
    <message>
        <source>Table Options</source>
        <translation>Opciones de tabla</translation>
    </message>
    <message>
        <source>Cell padding</source>
        <translation>Relleno de celda</translation>
    </message>
    <message>
        <source>Cell spacing</source>
        <translation>Espaciado entre celdas</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Multi-file export</source>
        <translation>Exportación en varios archivos</translation>
    </message>
    <message>
        <source>Use multi-file export</source>
        <translation>Usar exportación en varios archivos</translation>
    </message>
    <message>
        <source>Maximum record(s) in single file</source>
        <translation>Máximo de registros por archivo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>record(s) in single file</source>
        <translation>registro(s) por archivo</translation>
    </message>
    <message>
        <source>Page header</source>
        <translation>Encabezado de página</translation>
    </message>
    <message>
        <source>Page footer</source>
        <translation>Pie de página</translation>
    </message>
    <message>
        <source>Default font</source>
        <translation>Fuente predeterminada</translation>
    </message>
    <message>
        <source>Row header font</source>
        <translation>Fuente de la fila de títulos</translation>
    </message>
    <message>
        <source>Color...</source>
        <translation>Color...</translation>
    </message>
    <message>
        <source>Table name</source>
        <translation>Nombre de la tabla</translation>
    </message>
    <message>
        <source>Add &quot;CreateTable&quot; statement</source>
        <translation>Añadir la instrucción &quot;CreateTable&quot;</translation>
    </message>
    <message>
        <source>Commit options</source>
        <translation>Opciones de confirmación</translation>
    </message>
    <message>
        <source>Commit after</source>
        <translation>Confirmar tras</translation>
    </message>
    <message>
        <source>Commit after record(s)</source>
        <translation>Confirmar tras registro(s)</translation>
    </message>
    <message>
        <source>Commit after script</source>
        <translation>Confirmar al final del script</translation>
    </message>
    <message>
        <source>record(s)</source>
        <translation>registro(s)</translation>
    </message>
    <message>
        <source>Commit statement</source>
        <translation>Instrucción de confirmación</translation>
    </message>
    <message>
        <source>Other options</source>
        <translation>Otras opciones</translation>
    </message>
    <message>
        <source>Export null values as</source>
        <translation>Exportar los valores nulos como</translation>
    </message>
    <message>
        <source>Statement Term</source>
        <translation>Terminador de instrucción</translation>
    </message>
    <message>
        <source>Standalone</source>
        <translation>Documento independiente (standalone)</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Codificación</translation>
    </message>
    <message>
        <source>Caption row above the records</source>
        <translation>Fila de títulos encima de los registros</translation>
    </message>
    <message>
        <source>Caption row stays in view while the records scroll</source>
        <translation>La fila de títulos permanece visible al desplazar los registros</translation>
    </message>
    <message>
        <source>Filter buttons in the caption row</source>
        <translation>Botones de filtro en la fila de títulos</translation>
    </message>
    <message>
        <source>Records written as</source>
        <translation>Registros escritos como</translation>
    </message>
    <message>
        <source>One &amp;array of objects (JSON)</source>
        <translation>Una &amp;matriz de objetos (JSON)</translation>
    </message>
    <message>
        <source>One object a &amp;line (JSON Lines)</source>
        <translation>Un objeto por lí&amp;nea (JSON Lines)</translation>
    </message>
    <message>
        <source>&amp;Dates and times in the formats of the Formats page</source>
        <translation>Fech&amp;as y horas con los formatos de la página Formatos</translation>
    </message>
    <message>
        <source>Unchecked: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</source>
        <translation>Sin marcar: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)</translation>
    </message>
    <message>
        <source>Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*</source>
        <translation>Archivos de configuración (*.cfg)|*.cfg|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML template file (*.htf)|*.htf</source>
        <translation>Archivos de plantilla HTML (*.htf)|*.htf</translation>
    </message>
    <message>
        <source>Tabulon Demo Application</source>
        <translation>Aplicación de demostración de Tabulon</translation>
    </message>
    <message>
        <source>Text File</source>
        <translation>Archivo de texto</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>Archivo CSV</translation>
    </message>
    <message>
        <source>DIF File</source>
        <translation>Archivo DIF</translation>
    </message>
    <message>
        <source>SYLK File</source>
        <translation>Archivo SYLK</translation>
    </message>
    <message>
        <source>Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</source>
        <translation>Imágenes (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp</translation>
    </message>
    <message>
        <source>&amp;Excel Options</source>
        <translation>Opciones de E&amp;xcel</translation>
    </message>
    <message>
        <source>&amp;SQL Options</source>
        <translation>Opciones de S&amp;QL</translation>
    </message>
    <message>
        <source>Use custom drawing</source>
        <translation>Usar dibujo personalizado</translation>
    </message>
    <message>
        <source>Header text</source>
        <translation>Texto del encabezado</translation>
    </message>
    <message>
        <source>Footer text</source>
        <translation>Texto del pie de página</translation>
    </message>
    <message>
        <source>record(s) in a file</source>
        <translation>registro(s) por archivo</translation>
    </message>
    <message>
        <source>Header lines</source>
        <translation>Líneas del encabezado</translation>
    </message>
    <message>
        <source>Footer lines</source>
        <translation>Líneas del pie de página</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>Create table</source>
        <translation>Crear tabla</translation>
    </message>
    <message>
        <source>Exporting Data...</source>
        <translation>Exportando datos...</translation>
    </message>
    <message>
        <source>%1 records are exported!</source>
        <translation>¡Se han exportado %1 registros!</translation>
    </message>
    <message>
        <source>Exports the table &quot;country&quot; to every format of Tabulon from one window.</source>
        <translation>Exporta la tabla &quot;country&quot; a todos los formatos de Tabulon desde una sola ventana.</translation>
    </message>
    <message>
        <source>SQLite database file with a table &quot;country&quot; (default: Tabulon&apos;s sample database)</source>
        <translation>Archivo de base de datos SQLite con una tabla &quot;country&quot; (predeterminado: la base de datos de ejemplo de Tabulon)</translation>
    </message>
</context>
</TS>
