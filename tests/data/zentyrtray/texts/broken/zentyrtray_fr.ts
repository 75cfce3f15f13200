<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A French translation with three faults the translation check must name: a choice list
     one row short, a lost placeholder and a key the catalogue does not have. Never built. -->
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="UtilityStrings.kDialogsAutoDismissedIn">
        <source>Never&#xd;30 Seconds&#xd;1 Minute&#xd;2 Minutes&#xd;3 Minutes&#xd;5 Minutes&#xd;10 Minutes&#xd;20 Minutes&#xd;30 Minutes&#xd;1 Hour&#xd;2 Hours&#xd;4 Hours&#xd;8 Hours</source>
        <translation>Jamais&#xd;30 secondes&#xd;1 minute&#xd;2 minutes&#xd;3 minutes&#xd;5 minutes&#xd;10 minutes&#xd;20 minutes&#xd;30 minutes&#xd;1 heure&#xd;2 heures&#xd;4 heures</translation>
    </message>
    <message id="UtilityStrings.kErrMissingFolder">
        <source>Folder #1 is missing! Please reinstall the software and try again.</source>
        <translation>Un dossier est manquant ! Veuillez réinstaller le logiciel et réessayer.</translation>
    </message>
    <message id="UtilityStrings.kCheckAmbient">
        <source>Unknown</source>
        <translation>Vérifier la lumière ambiante toutes les :</translation>
    </message>
    <message id="UtilityStrings.kCheckCertificationEvery">
        <source>Never&#xd;1 Hour&#xd;2 Hours&#xd;4 Hours&#xd;8 Hours&#xd;1 Day&#xd;2 Days&#xd;4 Days&#xd;1 Week&#xd;2 Weeks&#xd;3 Weeks&#xd;1 Month&#xd;2 Months&#xd;6 Months</source>
        <translation>Jamais&#xd;1 heure&#xd;2 heures&#xd;4 heures&#xd;8 heures&#xd;1 jour&#xd;2 jours&#xd;4 jours&#xd;1 semaine&#xd;2 semaines&#xd;3 semaines&#xd;1 mois&#xd;2 mois&#xd;6 mois</translation>
    </message>
</context>
</TS>
