#pragma once

// The app's enumerations of the model: plain ints in settings and files, so
// each has a fixed underlying type and any stored int stays a valid value.

// Handwriting style 0 to 18 of the style table (FontStyleTable.h).
enum PX_FontStyle : int {
    PX_FontStyle_ZB = 0,
    PX_FontStyle_DN = 1,
    PX_FontStyle_HWT = 2,
    PX_FontStyle_CursiveFR = 3,
    PX_FontStyle_CursiveFRNoLoop = 4,
    PX_FontStyle_CursiveDN = 5,
    PX_FontStyle_CursiveZB = 6,
    PX_FontStyle_SV = 7,
    PX_FontStyle_UK = 8,
    PX_FontStyle_JP = 9,
    PX_FontStyle_CursiveUK = 10,
    PX_FontStyle_CursiveHWT = 11,
    PX_FontStyle_NSW = 12,
    PX_FontStyle_VIC = 13,
    PX_FontStyle_FR = 14,
    PX_FontStyle_VIC2 = 15,
    PX_FontStyle_CursiveJarman = 16,
    PX_FontStyle_CursiveSwiss = 17,
    PX_FontStyle_SwissGerman = 18,
};

// Kind of item menu now shown; 0 before any menu.
enum PX_ViewType : int {
    PX_ViewType_None = 0,
    PX_ViewType_Upper = 1,
    PX_ViewType_Lower = 2,
    PX_ViewType_Numbers = 3,
    PX_ViewType_Words = 4,
    PX_ViewType_Forms = 5,
    PX_ViewType_Android = 6,
};

// Kind of model file.
enum PX_SvgType : int {
    PX_SvgType_Letter = 0,
    PX_SvgType_Word = 1,
    PX_SvgType_Form = 2,
};

// What a letter's sound says.
enum PX_LetterSoundMode : int {
    PX_LetterSoundMode_NameAndPhonic = 0,
    PX_LetterSoundMode_Phonic = 1,
    PX_LetterSoundMode_Name = 2,
};

// Background colour choices of the screens ("BackgroundColor" of the app settings).
enum PX_BackgroundColors : int {
    PX_BackgroundColors_Picture = 0,
    PX_BackgroundColors_Black = 1,
    PX_BackgroundColors_Brown = 2,
    PX_BackgroundColors_Red = 3,
    PX_BackgroundColors_Green = 4,
    PX_BackgroundColors_Blue = 5,
    PX_BackgroundColors_Orange = 6,
};

// The model's events, sent to its one listener.
enum ModelEvent : int {
    ModelEvent_FontStyle = 1,
    ModelEvent_LearningMode = 2,
    ModelEvent_WordList = 3,
    ModelEvent_TracingSpeed = 4,
    ModelEvent_UserSelected = 5,
    ModelEvent_SettingsReloaded = 6,
    ModelEvent_LeftHanded = 7,
    ModelEvent_BackgroundColor = 8,
    ModelEvent_RebuildItems = 10,  // sent by no model operation; the item menus rebuild their list
    ModelEvent_ImportSucceeded = 11,
    ModelEvent_ImportFailed = 12,
};
