<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German captions for the window builder tests; built into zentyrcal_de.qm with "lrelease -idbased". -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="DialogStrings.IDS_Cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="AlertDialog.kDontShowThisAgain">
        <source>Don't show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
</TS>
