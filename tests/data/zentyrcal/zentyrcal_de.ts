<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German for the callback object's tests: a copyright line longer than the calibration
     library's buffer, with a two-byte character across its end. -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="DialogStrings.IDS_Splash_Copyright">
        <source>Copyright</source>
        <translation>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxéyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy</translation>
    </message>
</context>
</TS>
