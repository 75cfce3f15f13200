<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few French texts for the catalogue tests; the build turns it into zentyrcal_fr.qm
     with "lrelease -idbased". Vosk3_10_Strings.IDS_Native is a forwarding accessor: its
     entry here must never be used. -->
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="DialogStrings.IDS_Cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="Kzm_21_Strings.kLanguage">
        <source>ENU</source>
        <translation>FRA</translation>
    </message>
    <message id="Vosk3_10_StringsCHANGED.IDS_Native_ZC">
        <source>Do Not Adjust</source>
        <translation>Ne pas ajuster</translation>
    </message>
    <message id="Vosk3_10_StringsCHANGED.IDS_UncorrectedColor_ZC">
        <source>Do Not Adjust</source>
        <translation>Laisser tel quel</translation>
    </message>
    <message id="Vosk3_10_Strings.IDS_Native">
        <source>Do Not Adjust</source>
        <translation>jamais montré</translation>
    </message>
    <message id="Vosk3_10_Strings.IDS_TEXT_CRT">
        <source>CRT</source>
        <translation>Tube cathodique</translation>
    </message>
    <message id="Vosk3_10_Strings.IDS_WhiteLuminanceValues">
        <source>Target: #1 cd/m^2&#xd;Current: #2 cd/m^2</source>
        <translation>Cible : #1 cd/m^2&#xd;Actuel : #2 cd/m^2</translation>
    </message>
    <message id="Vosk3_10_Strings.IDS_Text22">
        <source>An error occurred while taking a reading, make sure the sensor is properly attached.</source>
        <translation>Erreur de mesure : vérifiez que le capteur est bien en place.</translation>
    </message>
</context>
</TS>
