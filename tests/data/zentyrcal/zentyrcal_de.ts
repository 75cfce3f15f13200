<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German texts for the callback object's tests: one ordinary translation, and a copyright line
     longer than the calibration library's buffer, with a two-byte character across its end. -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Vosk3_10_Strings.IDS_UntitledTarget">
        <source>Untitled.tgt</source>
        <translation>Unbenannt.tgt</translation>
    </message>
    <message id="DialogStrings.IDS_Splash_Copyright">
        <source>Copyright</source>
        <translation>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxéyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy</translation>
    </message>
</context>
</TS>
