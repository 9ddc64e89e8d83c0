#pragma once

#include <string>

#include "engine/java/JavaValue.h"

// What the app's Java side calls on the native side. Each entry does its work
// at once and most post a notification to the screen in front, so the Java
// side must call them on the engine thread (engine::EngineQueue).

// org.vexa.cvutil.CVFileHelper
std::string cppApplicationId();

// org.vexa.tools.CVSystemHelp
void cppAssetsCopyDone(int value);           // "ASSET_COPY_DONE_OK" for 1, else "..._KO"
void cppOrientationChanged(int orientation);  // "ORIENTATION"
std::string cppCommunicationTest();
std::string cppGetUserRoot();
void cppUpdateLoadingIndicator(const std::string& text);  // "UPDATE_LOADING_INDIC"

// The renderer: a new GL surface size in pixels. "FRAMESIZE"
void cppFrameSizeChanged(int width, int height);

// org.vexa.cpp.CVAppActivity
void cppForceRedraw();  // "FRAMESIZE"
// The file picked after CVSystemContext::importFile, and its MIME type.
void cppDidImport(const std::string& path, const std::string& type);
void cppAndroidActivityStart(engine::JavaObject activity);   // "ACT_START"
void cppAndroidActivityResume(engine::JavaObject activity);  // "ACT_START"
void cppAndroidActivityStop();                               // "ACT_STOP"
std::string cppAppIsoLanguageForSpellCheckin();

// org.vexa.tools.CVPermHelp: type 0 record audio, 1 read, 2 write external
// storage; result 1 granted.
void cppPermissionResult(int type, int result);

// org.vexa.tools.CVAudio: the recorder stopped, the temporary file exists.
void cppDidStopRecord();

// org.vexa.tools.CVSpellChecker: result 1 when the word is correct.
void cppSpellCheckerResult(const std::string& word, int result);
