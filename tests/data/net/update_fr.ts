<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- French texts for the update tests; built into update_fr.qm with "lrelease -idbased". -->
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="Kzm_21_Strings.kLanguage">
        <source>ENU</source>
        <translation>FRA</translation>
    </message>
    <message id="SoftwareUpdateSTRs.IDS_SU_UpToDate">
        <source>Your software is up to date.</source>
        <translation>Votre logiciel est à jour.</translation>
    </message>
</context>
</TS>
