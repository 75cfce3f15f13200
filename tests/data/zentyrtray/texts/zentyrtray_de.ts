<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few German texts of the tray; built into zentyrtray_de.qm with "lrelease -idbased".
     kLoadLUTEvery, kAmbientLight and kCheckRecalEvery share English texts with translated
     keys here and stay untranslated on purpose. -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="WhatsNewCheck.kLanguage">
        <source>ENU</source>
        <translation>DEU</translation>
    </message>
    <message id="UtilityStrings.kCheckAmbientEvery">
        <source>Never&#xd;1 Minute&#xd;5 Minutes&#xd;10 Minutes&#xd;30 Minutes&#xd;60 Minutes</source>
        <translation>Nie&#xd;1 Minute&#xd;5 Minuten&#xd;10 Minuten&#xd;30 Minuten&#xd;60 Minuten</translation>
    </message>
    <message id="UtilityStrings.kCheckCertificationEvery">
        <source>Never&#xd;1 Hour&#xd;2 Hours&#xd;4 Hours&#xd;8 Hours&#xd;1 Day&#xd;2 Days&#xd;4 Days&#xd;1 Week&#xd;2 Weeks&#xd;3 Weeks&#xd;1 Month&#xd;2 Months&#xd;6 Months</source>
        <translation>Nie&#xd;1 Stunde&#xd;2 Stunden&#xd;4 Stunden&#xd;8 Stunden&#xd;1 Tag&#xd;2 Tage&#xd;4 Tage&#xd;1 Woche&#xd;2 Wochen&#xd;3 Wochen&#xd;1 Monat&#xd;2 Monate&#xd;6 Monate</translation>
    </message>
    <message id="UtilityStringsCHANGED.kAmbient">
        <source>Room Light</source>
        <translation>Raumlicht</translation>
    </message>
    <message id="UtilityStrings.kErrExceptionNumber">
        <source>Unexpected error has occurred. {appname} will now quit. Please report this error and relaunch {appname}.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten. {appname} wird jetzt beendet. Bitte melden Sie diesen Fehler und starten Sie {appname} erneut.</translation>
    </message>
    <message id="UtilityStrings.k21AlreadyRunningSingle">
        <source>There is already a copy of #1 running on your system.  Please do not launch a second copy.</source>
        <translation>Auf Ihrem System läuft bereits eine Kopie von #1.  Bitte starten Sie keine zweite Kopie.</translation>
    </message>
</context>
</TS>
