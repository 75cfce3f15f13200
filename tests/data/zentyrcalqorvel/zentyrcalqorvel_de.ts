<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German for the analysis program's catalogue tests: one of the two "Display Analysis"
     keys, a language code that picks the Japanese and Chinese font, that font, the menu's three texts, and a file name the stores must not take. -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Qorvel_StringsCHANGED.kQorvel_Title">
        <source>Display Analysis</source>
        <translation>Bildschirmanalyse</translation>
    </message>
    <message id="globals.kLanguage">
        <source>ENU</source>
        <translation>JPN</translation>
    </message>
    <message id="globals.LANG_FONT64">
        <source>System</source>
        <translation>NotoSansCJK-Regular.ttc</translation>
    </message>
    <message id="Qorvel_Strings1.Menu_File">
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message id="Qorvel_Strings1.MenuItem_About">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="Qorvel_Strings1.kFilePageSetup">
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message id="CONSTs.IDS_PrefsFileName">
        <source>Preferences.xml</source>
        <translation>Einstellungen.xml</translation>
    </message>
</context>
</TS>
