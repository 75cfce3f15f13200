<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few Russian texts of the tray; built into zentyrtray_ru.qm with "lrelease -idbased". -->
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="WhatsNewCheck.kLanguage">
        <source>ENU</source>
        <translation>RUS</translation>
    </message>
    <message id="UtilityStrings.kMenuLaunchVantri">
        <source>Launch {appname}</source>
        <translation>Запустить {appname}</translation>
    </message>
    <message id="UtilityStringsCHANGED.IDS_AmbientStatus1">
        <source>The current room light level is &quot;#1&quot;, the level during display calibration was &quot;#2&quot;. No action is necessary.</source>
        <translation>Текущий уровень освещённости в комнате — &quot;#1&quot;, во время калибровки дисплея он был &quot;#2&quot;. Никаких действий не требуется.</translation>
    </message>
    <message id="UtilityStrings.IDS_Preferences_7">
        <source>Never&#xd;1 Day&#xd;2 Days&#xd;1 Week&#xd;2 Weeks&#xd;1 Month&#xd;2 Months&#xd;3 Months&#xd;4 Months&#xd;6 Months</source>
        <translation>Никогда&#xd;1 день&#xd;2 дня&#xd;1 неделя&#xd;2 недели&#xd;1 месяц&#xd;2 месяца&#xd;3 месяца&#xd;4 месяца&#xd;6 месяцев</translation>
    </message>
    <message id="UtilityStrings.kCertifyCheckCALInTheLast">
        <source>Never&#xd;1 Day&#xd;1 Week&#xd;2 Weeks&#xd;1 Month&#xd;2 Months&#xd;3 Months&#xd;6 Months&#xd;1 Year</source>
        <translation>Никогда&#xd;1 день&#xd;1 неделя&#xd;2 недели&#xd;1 месяц&#xd;2 месяца&#xd;3 месяца&#xd;6 месяцев&#xd;1 год</translation>
    </message>
</context>
</TS>
