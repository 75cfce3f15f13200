<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A test translation of every catalogue text of the device preview window: each reads "[de] " and its
     English text. Built into zentyrcal_de.qm with "lrelease -idbased". -->
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="DallowStrings.kAddFiles">
        <source>Add Files...</source>
        <translation>[de] Add Files...</translation>
    </message>
    <message id="DallowStrings.kAddFolder">
        <source>Add Folder...</source>
        <translation>[de] Add Folder...</translation>
    </message>
    <message id="DallowStrings.kAddImagesFromFolder">
        <source>Add Images From Folder...</source>
        <translation>[de] Add Images From Folder...</translation>
    </message>
    <message id="DallowStrings.kAllProfiles">
        <source>All Profiles</source>
        <translation>[de] All Profiles</translation>
    </message>
    <message id="DallowStrings.kAny">
        <source>Any</source>
        <translation>[de] Any</translation>
    </message>
    <message id="DallowStrings.kBlackPointCompensation">
        <source>Black Point Compensation</source>
        <translation>[de] Black Point Compensation</translation>
    </message>
    <message id="DallowStrings.kCreator">
        <source>Creator:</source>
        <translation>[de] Creator:</translation>
    </message>
    <message id="DallowStrings.kDallowClear">
        <source>Clear</source>
        <translation>[de] Clear</translation>
    </message>
    <message id="DallowStrings.kDallowClose">
        <source>Close</source>
        <translation>[de] Close</translation>
    </message>
    <message id="DallowStrings.kDeviceToSimulate">
        <source>Device to Simulate:</source>
        <translation>[de] Device to Simulate:</translation>
    </message>
    <message id="DallowStrings.kDisplayProfilesOnly">
        <source>Display Only</source>
        <translation>[de] Display Only</translation>
    </message>
    <message id="DallowStrings.kDomain">
        <source>Domain:</source>
        <translation>[de] Domain:</translation>
    </message>
    <message id="DallowStrings.kDomainLocal">
        <source>Local Domain</source>
        <translation>[de] Local Domain</translation>
    </message>
    <message id="DallowStrings.kDomainSystem">
        <source>System Domain</source>
        <translation>[de] System Domain</translation>
    </message>
    <message id="DallowStrings.kDomainUser">
        <source>User Domain</source>
        <translation>[de] User Domain</translation>
    </message>
    <message id="DallowStrings.kDomainsAll">
        <source>All Domains</source>
        <translation>[de] All Domains</translation>
    </message>
    <message id="DallowStrings.kFull">
        <source>Full</source>
        <translation>[de] Full</translation>
    </message>
    <message id="DallowStrings.kGamutWarning">
        <source>Gamut Warning</source>
        <translation>[de] Gamut Warning</translation>
    </message>
    <message id="DallowStrings.kImages">
        <source>Images</source>
        <translation>[de] Images</translation>
    </message>
    <message id="DallowStrings.kLoading">
        <source>Loading: </source>
        <translation>[de] Loading: </translation>
    </message>
    <message id="DallowStrings.kName">
        <source>Name:</source>
        <translation>[de] Name:</translation>
    </message>
    <message id="DallowStrings.kNonOrvantaOnly">
        <source>Non-Orvanta Only</source>
        <translation>[de] Non-Orvanta Only</translation>
    </message>
    <message id="DallowStrings.kOrvantaOnly">
        <source>Orvanta Only</source>
        <translation>[de] Orvanta Only</translation>
    </message>
    <message id="DallowStrings.kPresets">
        <source>Presets:</source>
        <translation>[de] Presets:</translation>
    </message>
    <message id="DallowStrings.kPreview">
        <source>Preview</source>
        <translation>[de] Preview</translation>
    </message>
    <message id="DallowStrings.kPrinterProfilesOnly">
        <source>Printer Only</source>
        <translation>[de] Printer Only</translation>
    </message>
    <message id="DallowStrings.kRGBWorkingSpace">
        <source>RGB Working Space:</source>
        <translation>[de] RGB Working Space:</translation>
    </message>
    <message id="DallowStrings.kScaling">
        <source>Scaling:</source>
        <translation>[de] Scaling:</translation>
    </message>
    <message id="DallowStrings.kShow">
        <source>Show:</source>
        <translation>[de] Show:</translation>
    </message>
    <message id="DallowStrings.kSimulateBlackInk">
        <source>Simulate Black Ink</source>
        <translation>[de] Simulate Black Ink</translation>
    </message>
    <message id="DallowStrings.kSimulatePaperColor">
        <source>Simulate Paper Color</source>
        <translation>[de] Simulate Paper Color</translation>
    </message>
    <message id="DallowStrings.kSoftProofPrompt">
        <source>Use the softproofing controls to simulate how the current image would look on a selected device. The Magnifier and Hand tools let you zoom and pan, and the Full Screen button expands the preview to the entire screen. To add more images from files or folders, use the buttons above the list as well as drag-and-drop. Use Advanced Settings to control the default content of the file list. See Help for more information.</source>
        <translation>[de] Use the softproofing controls to simulate how the current image would look on a selected device. The Magnifier and Hand tools let you zoom and pan, and the Full Screen button expands the preview to the entire screen. To add more images from files or folders, use the buttons above the list as well as drag-and-drop. Use Advanced Settings to control the default content of the file list. See Help for more information.</translation>
    </message>
    <message id="DallowStrings.kSoftProofTitle">
        <source>SoftProof</source>
        <translation>[de] SoftProof</translation>
    </message>
    <message id="DallowStrings.kTabletProfilesOnly">
        <source>Tablet Only</source>
        <translation>[de] Tablet Only</translation>
    </message>
    <message id="DallowStrings.kToolTipAddFiles">
        <source>Click to select one or more files to add them to the list.</source>
        <translation>[de] Click to select one or more files to add them to the list.</translation>
    </message>
    <message id="DallowStrings.kToolTipAddFolder">
        <source>Click to select a folder and add its image files to the list. If the "Search recursively" box in Advanced Settings is checked, all subfolders will also be searched, and their image files added.</source>
        <translation>[de] Click to select a folder and add its image files to the list. If the "Search recursively" box in Advanced Settings is checked, all subfolders will also be searched, and their image files added.</translation>
    </message>
    <message id="DallowStrings.kToolTipAddImages">
        <source>Click to add folder(s) and/or files(s) to the list. Hold down the Command key for multiple selection.</source>
        <translation>[de] Click to add folder(s) and/or files(s) to the list. Hold down the Command key for multiple selection.</translation>
    </message>
    <message id="DallowStrings.kToolTipAdvancedSettings">
        <source>Click to see and change Advanced Settings. (Currently, the "default location" used to fill the File List with content every time the SoftProof dialog is opened; and, the RGB Working Space used for color managing the images)</source>
        <translation>[de] Click to see and change Advanced Settings. (Currently, the "default location" used to fill the File List with content every time the SoftProof dialog is opened; and, the RGB Working Space used for color managing the images)</translation>
    </message>
    <message id="DallowStrings.kToolTipBlackPointCompensation">
        <source>For device simulation of printers only: corresponds to the same setting typically found in color managed applications for printing.</source>
        <translation>[de] For device simulation of printers only: corresponds to the same setting typically found in color managed applications for printing.</translation>
    </message>
    <message id="DallowStrings.kToolTipClear">
        <source>Clears and empties the file list. (This is temporary, while SoftProof is still open. When Softproof is closed and reopened, the file list will be refilled based on the default location in Advanced Settings)</source>
        <translation>[de] Clears and empties the file list. (This is temporary, while SoftProof is still open. When Softproof is closed and reopened, the file list will be refilled based on the default location in Advanced Settings)</translation>
    </message>
    <message id="DallowStrings.kToolTipFullScreen">
        <source>Full Screen - click to expand the contents of the Preview area to your entire screen (the "F" key will also do this). Once there, press spacebar to toggle between the original and softproofed version of the image; any other key dismisses Full Screen mode.</source>
        <translation>[de] Full Screen - click to expand the contents of the Preview area to your entire screen (the "F" key will also do this). Once there, press spacebar to toggle between the original and softproofed version of the image; any other key dismisses Full Screen mode.</translation>
    </message>
    <message id="DallowStrings.kToolTipGamutWarning">
        <source>When checked: out-of-gamut colors (which can't be printed or displayed on the selection for Device Simulation without some alteration) are shown in solid gray.</source>
        <translation>[de] When checked: out-of-gamut colors (which can't be printed or displayed on the selection for Device Simulation without some alteration) are shown in solid gray.</translation>
    </message>
    <message id="DallowStrings.kToolTipHand">
        <source>Hand Tool - Click to select Hand mode, then use the Hand cursor inside the preview area to drag and move the image.</source>
        <translation>[de] Hand Tool - Click to select Hand mode, then use the Hand cursor inside the preview area to drag and move the image.</translation>
    </message>
    <message id="DallowStrings.kToolTipMagnifier">
        <source>Magnifier Tool - Click to select Magnifier mode, then use the Magnifier cursor inside the preview. When showing "+", click to zoom in on the image OR drag a rectangle down-and-to-the-right over the area to zoom in on. When showing "-" (hold down Shift), click to zoom out incrementally. The "R" key resets scaling and positioning as it was (best-fit) when the image was first opened.</source>
        <translation>[de] Magnifier Tool - Click to select Magnifier mode, then use the Magnifier cursor inside the preview. When showing "+", click to zoom in on the image OR drag a rectangle down-and-to-the-right over the area to zoom in on. When showing "-" (hold down Shift), click to zoom out incrementally. The "R" key resets scaling and positioning as it was (best-fit) when the image was first opened.</translation>
    </message>
    <message id="DallowStrings.kToolTipPresets">
        <source>Presets popup - This lets you select specific zoom scaling. "Full" is the same as clicking the Reset button - a preview of the entire image, best-fit to the screen. 1:1, 2:1, 3:1, and 4:1 will zoom in exactly for 100% through 400% scaling.</source>
        <translation>[de] Presets popup - This lets you select specific zoom scaling. "Full" is the same as clicking the Reset button - a preview of the entire image, best-fit to the screen. 1:1, 2:1, 3:1, and 4:1 will zoom in exactly for 100% through 400% scaling.</translation>
    </message>
    <message id="DallowStrings.kToolTipPreview">
        <source>When unchecked: Preview shows your image, properly color managed for your display. When checked, Preview shows how that image would look when printed; or viewed on a different display; or on a tablet, based on the selection in the Device Simulation popup.</source>
        <translation>[de] When unchecked: Preview shows your image, properly color managed for your display. When checked, Preview shows how that image would look when printed; or viewed on a different display; or on a tablet, based on the selection in the Device Simulation popup.</translation>
    </message>
    <message id="DallowStrings.kToolTipRenderingIntent">
        <source>For device simulation of printers only: lets you choose which of the 4 "rendering intents" are used for softproofing. Switching between these will produce changes in color, sometime subtle, sometimes more obvious. These correspond to the same choices you'd make when printing from color managed applications.</source>
        <translation>[de] For device simulation of printers only: lets you choose which of the 4 "rendering intents" are used for softproofing. Switching between these will produce changes in color, sometime subtle, sometimes more obvious. These correspond to the same choices you'd make when printing from color managed applications.</translation>
    </message>
    <message id="DallowStrings.kToolTipResetScaling">
        <source>Click to reset all image cropping and scaling parameters, to return to the default "best fit" view. You can also press the "R" key to do this.</source>
        <translation>[de] Click to reset all image cropping and scaling parameters, to return to the default "best fit" view. You can also press the "R" key to do this.</translation>
    </message>
    <message id="DallowStrings.kToolTipScaling">
        <source>Shows the scaling of the preview, relative to the original size of the image. Zoomed in will be &gt;100%; zoomed out will be &lt; 100%.</source>
        <translation>[de] Shows the scaling of the preview, relative to the original size of the image. Zoomed in will be &gt;100%; zoomed out will be &lt; 100%.</translation>
    </message>
    <message id="DallowStrings.kToolTipShow">
        <source>Click to filter the type of profiles that will be shown in the Device Simulation popup. "All" displays all profile types. "Printer", "Display", and "Tablet"-only choices will show only those profile types.</source>
        <translation>[de] Click to filter the type of profiles that will be shown in the Device Simulation popup. "All" displays all profile types. "Printer", "Display", and "Tablet"-only choices will show only those profile types.</translation>
    </message>
    <message id="Kzm_21_Strings.kAbsoluteColorimetric">
        <source>Absolute Colorimetric</source>
        <translation>[de] Absolute Colorimetric</translation>
    </message>
    <message id="Kzm_21_Strings.kHelp">
        <source>Help</source>
        <translation>[de] Help</translation>
    </message>
    <message id="Kzm_21_Strings.kPerceptual">
        <source>Perceptual</source>
        <translation>[de] Perceptual</translation>
    </message>
    <message id="Kzm_21_Strings.kRelativeColorimetric">
        <source>Relative Colorimetric</source>
        <translation>[de] Relative Colorimetric</translation>
    </message>
    <message id="Kzm_21_Strings.kRenderingIntent">
        <source>Rendering Intent:</source>
        <translation>[de] Rendering Intent:</translation>
    </message>
    <message id="Kzm_21_Strings.kReset">
        <source>Reset</source>
        <translation>[de] Reset</translation>
    </message>
    <message id="Kzm_21_Strings.kSaturation">
        <source>Saturation</source>
        <translation>[de] Saturation</translation>
    </message>
    <message id="Vosk3_10_Strings.IDS_AdvancedSettings">
        <source>Advanced Settings</source>
        <translation>[de] Advanced Settings</translation>
    </message>
</context>
</TS>
