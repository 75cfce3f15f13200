<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few Italian texts of the tray; built into zentyrtray_it.qm with "lrelease -idbased". -->
<TS version="2.1" language="it">
<context>
    <name></name>
    <message id="WhatsNewCheck.kLanguage">
        <source>ENU</source>
        <translation>ITA</translation>
    </message>
    <message id="DallowStrings.kMenuBar">
        <source>menu bar</source>
        <translation>barra dei menu</translation>
    </message>
    <message id="DallowStrings.kWelcomeToZentyrTray2">
        <source>Click its # icon to see commands</source>
        <translation>Fai clic sulla sua icona nella # per vedere i comandi</translation>
    </message>
    <message id="DallowStrings.kPromptProfileDelete">
        <source>Are you sure that you want to delete profile &quot;@&quot;? (it will be moved to the #)</source>
        <translation>Eliminare il profilo &quot;@&quot;? (verrà spostato nel #)</translation>
    </message>
    <message id="DallowStrings.kTrash">
        <source>Trash</source>
        <translation>Cestino</translation>
    </message>
    <message id="UtilityStrings.kDialogsAutoDismissedIn">
        <source>Never&#xd;30 Seconds&#xd;1 Minute&#xd;2 Minutes&#xd;3 Minutes&#xd;5 Minutes&#xd;10 Minutes&#xd;20 Minutes&#xd;30 Minutes&#xd;1 Hour&#xd;2 Hours&#xd;4 Hours&#xd;8 Hours</source>
        <translation>Mai&#xd;30 secondi&#xd;1 minuto&#xd;2 minuti&#xd;3 minuti&#xd;5 minuti&#xd;10 minuti&#xd;20 minuti&#xd;30 minuti&#xd;1 ora&#xd;2 ore&#xd;4 ore&#xd;8 ore</translation>
    </message>
</context>
</TS>
