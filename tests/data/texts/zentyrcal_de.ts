<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- One German text for the catalogue tests; built into zentyrcal_de.qm with "lrelease -idbased". -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Vosk3_10_Strings.IDS_UntitledTarget">
        <source>Untitled.tgt</source>
        <translation>Unbenannt.tgt</translation>
    </message>
</context>
</TS>
