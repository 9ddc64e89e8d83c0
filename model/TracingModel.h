#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Map.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "model/CVProfilesReportsDelegate.h"
#include "model/ModelTypes.h"
#include "platform/CVSingleton.h"
#include "platform/PXLanguage.h"

namespace engine {
class Action;
class DrawNode;
class Node;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class AnimationPreset;
class CVDrawTextureNode;
class ProfilesReports;
class TracingMenuProtocol;
class VectorAnimPreset;
class WordList;
class WordTracingLayer;

// The app-wide model and controller: users and reports, app and tracing
// settings, language, handwriting style, menu kind, word lists, animation
// presets, ink colours, the one tracing layer and the model events.
//
// Definitions are split by concern: TracingModel.cpp (object, listener,
// live app-settings questions), TracingModelStartup.cpp (start-up, users,
// app settings), TracingModelTracingSettings.cpp, TracingModelStyles.cpp,
// TracingModelAnimations.cpp, TracingModelLayer.cpp, TracingModelWordLists.cpp.
class TracingModel : public CVSingleton<TracingModel>, public CVProfilesReportsDelegate {
public:
    // Tests only: destroys the instance's state and builds it anew in place,
    // as the constructor leaves it (the singleton itself is never destroyed).
    static void resetForTests();

    // --- Listener and events -------------------------------------------------
    // The node becomes the only listener (retained; earlier ones released).
    void addModelListener(engine::Node* node);
    void clearListener();
    void debugListener(engine::Node* node);
    // Sends the code to the listener (kept alive during the call); nodes that
    // do not implement ModelListener are skipped.
    void notifyEvent(int event);
    engine::Node* getModelListener() const;

    // --- Questions read from the live app settings ----------------------------
    PX_Language getLanguage();
    PX_Language getLanguageFromLanguageCode(const std::string& code);
    std::string getLanguageCodeFromLanguage();
    bool getHeavyProcessBoolCVSetting(const std::string& key, bool defaultValue);
    int getHeavyProcessIntCVSetting(const std::string& key);
    bool isEndOfCursiveLettersTracedAtTheEnd();
    std::string getAudioDescriptionSuffix() const { return "_description"; }
    bool getLeftHanded() const { return leftHanded; }

    // --- Start-up and users ---------------------------------------------------
    void initFirstPart();
    void initProfiles();
    void initCVUserSettings();
    void initSecondPart();
    void initWordLists();
    void redoTracingLayer();
    bool isFirstPartDone() const { return _firstPartDone; }
    bool isUsersFileJustCreated() const { return _usersFileJustCreated; }
    ProfilesReports* getProfilesReports() const { return _profilesReports; }
    int getSessionNumber() const { return _sessionNumber; }

    void userSelectedAndUserID(const std::string& name, int id) override;
    void newUserCreated(const std::string& name, int newId, int fromId) override;

    // Makes the user at that index of the store's user list current, saves the
    // users file and reloads that user; an index outside the list is refused.
    bool loadUserAtIndex(int index);
    // Deletes the user through the store; when it was current, the root user
    // becomes current and is loaded (events 5 and 6).
    bool deleteUser(const std::string& name);

    // --- App settings ---------------------------------------------------------
    void updateModelWithSetting();
    void cvSettingsHasBeenUpdated();
    bool copyCVUserSettingsFromBundle();
    bool doUpdateCurrentUserFileWithSettingFile();
    bool updateLanguageInCVSettings(PX_Language language);

    void setFontStyle(PX_FontStyle style);
    PX_FontStyle getFontStyle() const { return static_cast<PX_FontStyle>(fontStyle); }
    bool updateFontStyleInSettings();
    void setLeftHanded(bool left);
    void setBackgroundColor(PX_BackgroundColors color);
    PX_BackgroundColors getBackgroundColor() const { return static_cast<PX_BackgroundColors>(backgroundColor); }
    void checkThatCurrentUserHasAllItems() {}

    bool shouldHaveRateButton();
    bool shouldHaveNewFeatures();

    // --- Tracing settings -----------------------------------------------------
    void initTracingSettings();
    bool saveTracingSettingsOnDisk();
    static std::string getTracingSettingsFileNameForUser(int id);
    const engine::ValueMap& getTracingSettings() const { return _tracingSettings; }
    const std::string& getTracingSettingsPath() const { return _tracingSettingsPath; }

    bool getBoolInternalTracingSetting(const std::string& key);
    int getIntInternalTracingSetting(const std::string& key);
    float getFloatInternalTracingSetting(const std::string& key);
    std::string getStringInternalTracingSetting(const std::string& key);
    // Each sets the key and rewrites the whole user file; false when the write failed.
    bool setTracingSettingValue(const std::string& key, const engine::Value& value);
    bool setTracingSettingBool(const std::string& key, bool value);
    bool setTracingSettingInt(const std::string& key, int value);
    bool setTracingSettingFloat(const std::string& key, float value);
    bool setTracingSettingString(const std::string& key, const std::string& value);
    void updateTracingSettingsClassFields();

    int getLearningMode() const { return _learningMode; }
    void setLearningMode(int mode);
    int getTracingModelDrawingStyle() const { return _tracingModelDrawingStyle; }
    void setTracingModelDrawingStyle(int style);
    float getModelLetterTracingSpeed() const { return _modelLetterTracingSpeed; }
    void setModelLetterTracingSpeed(float speed);
    PX_LetterSoundMode getLetterSoundMode() const { return _letterSoundMode; }
    void setLetterSoundMode(PX_LetterSoundMode mode);
    std::string getLetterSoundModeName(PX_LetterSoundMode mode);
    std::string getCurrentLetterSoundModeFileExtension() const;
    std::string getDefaultLetterSoundPathWithCurrentMode(const std::string& letter);
    int getMaxCharactersForWord() const { return 20; }

    void setLineColorIndex(int index);
    std::vector<engine::Color4F> getLineColors() const { return _lineColors; }
    void updateLineColors(int index);
    // The palette of a "lineColors" value; any unknown value gives the first colour.
    static std::vector<engine::Color4F> paletteForIndex(int index);

    void setCurrentViewType(PX_ViewType type) { _currentViewType = type; }
    PX_ViewType getCurrentViewType() const { return _currentViewType; }

    int getNumbersOfStars(const std::string& letter, const std::string& style);
    int getNumbersOfStarsForTimestamp(const std::string& letter, int64_t date);

    // --- Handwriting styles and menu kinds ------------------------------------
    std::string svgCurrentFontSubDirectory() const;
    std::string getFontStylePrefix(const std::string& letter) const;
    std::string getFontStylePrefix() const { return getFontStylePrefix(" "); }
    std::string getFontStyleString(bool withLoopsName) const;
    std::string getFontStyleString() const { return getFontStyleString(false); }
    std::string fontDebugString(PX_FontStyle style) const;
    std::vector<int> getAvailableFontCodes() const;
    std::vector<int> getAvailableLangCodes() const;
    std::string addFontSvgPath(const std::string& fileName, PX_SvgType type) const;

    bool isCursive() const;
    bool isFrenchCursive() const;
    bool isDNorZBCursive() const;
    bool isSwissRomandyCursive() const;
    bool useNewFontLayoutAlgo() const;
    bool isAustralianPrint() const;
    bool isStyleZBBased() const;
    bool isJapaneseFont() const;

    PX_SvgType getSvgType() const;
    bool isFormMenu() const;
    bool isForms() const { return isFormMenu(); }
    bool isFormOnlyMenu() const;
    bool isAndroidMenu() const;
    bool isWordsMenu() const;
    bool isNumberMenu() const;
    bool isLowerLetterMenu() const;
    bool isUpperLetterMenu() const;
    bool isUpperOrNumberMenu() const;

    // --- Animation presets ----------------------------------------------------
    void initAnimations();
    AnimationPreset* nextAnimationPreset();
    AnimationPreset* getAnimationPreset();
    int getAnimationType();
    std::string getConstParticleName() const { return _particleName; }
    std::string getConstAnimSpriteName() const { return _animSpriteName; }
    void setConstParticleName();
    void setConstAnimSpriteName();
    bool hasAnimationsPresetStarted() const { return _animationPresetIndex != -1; }
    void checkAnimationIndex();
    float getAnimationScaleForSuccessAnim();
    int getAnimationParticleBootstrapUpdateNumber();
    const engine::Vector<AnimationPreset*>& getAnimationPresets() const { return _animationPresets; }
    int getAnimationPresetIndex() const { return _animationPresetIndex; }

    // --- The tracing layer ------------------------------------------------------
    void layerPrepareWithMenu(TracingMenuProtocol* menu);
    WordTracingLayer* getUniqueTracingLayer() const { return _tracingLayer; }

    void traTypeChanged();
    void traSizeChanged();
    void traBasicParamChangedForceReset();
    void traBasicParamChanged();
    void resetTraCacheAndInit();
    void traStartWithWord(const std::string& word);
    void traPrepareAndStartWithSVGFile(const std::string& modelPath, const std::string& letter);
    void traPrepareTraceNextWord();
    void traWillBeInactivated();
    void traShowGuidingLine();
    void traResetDraw();
    void resetTraForLanguage();
    void setTraStepByStepMode(bool on);
    CVDrawTextureNode* getTraNewModelTextureNode();
    float getLayerLetterTracingSpeed();
    float getDistanceBetweenPoints();
    float getDistanceBetweenPointsForLine();
    float getDistanceBetweenPointsForUserTracing();
    CVDrawTextureNode* getDrawModelLineNode(int zOrder);
    bool doEndPathMultimediaWhenDrawingModel();
    bool getHasAudioDescription();
    engine::Sprite* getTracingHand();
    engine::Node* getNodeForDot();
    engine::SpriteBatchNode* getSuccessBatchNode();
    engine::Color4F getLineColor();
    float getGlobalScaleForSprites();
    void addToParticleBatchNode(engine::ParticleSystem* particles);
    void addToAnimSpriteBatchNode(engine::Sprite* sprite);
    engine::Sprite* getNextAnimatedSprite(const engine::Vec2& point);
    void drawInModelAnimTexture(engine::DrawNode* node);
    bool getInactive();
    void reorderAllLayers();
    float getLineSize();
    void traRunAction(engine::Action* action);
    void traAddChild(engine::Node* node, int zOrder);
    void traReorderChild(engine::Node* node, int zOrder);

    // Live tracing settings (what the tracing uses) and their stored copies.
    void updateTracingLayerSettingsFromModel();
    void updateModelFromTracingLayerSettings();

    void setLayerTracingScale(float value);
    void setLayerUserMaxDistance(float value) { _layerUserMaxDistance = value; }
    void setLayerTracingType(int value) { _layerTracingType = value; }
    void setLayerShowCurveExample(bool value) { _layerShowCurveExample = value; }
    void setLayerUserTracingMode(int value) { _layerUserTracingMode = value; }
    void setLayerStopOnEndPoints(bool value) { _layerStopOnEndPoints = value; }
    void setLayerUseCurvePoints(bool value) { _layerUseCurvePoints = value; }
    float getLayerTracingScale() const { return _layerTracingScale; }
    float getLayerUserMaxDistance() const { return _layerUserMaxDistance; }
    int getLayerTracingType() const { return _layerTracingType; }
    bool getLayerShowCurveExample() const { return _layerShowCurveExample; }
    int getLayerUserTracingMode() const { return _layerUserTracingMode; }
    bool getLayerStopOnEndPoints() const { return _layerStopOnEndPoints; }
    bool getLayerUseCurvePoints() const { return _layerUseCurvePoints; }

    bool setModelTracingScale(float value);
    bool setModelUserMaxDistance(float value);
    bool setModelTracingType(int value);
    bool setModelShowCurveExample(bool value);
    bool setModelUserTracingMode(int value);
    bool setModelStopOnEndPoints(bool value);
    bool setModelUseCurvePoints(bool value);
    float getModelTracingScale() const { return _modelTracingScale; }
    float getModelUserMaxDistance() const { return _modelUserMaxDistance; }
    int getModelTracingType() const { return _modelTracingType; }
    bool getModelShowCurveExample() const { return _modelShowCurveExample; }
    int getModelUserTracingMode() const { return _modelUserTracingMode; }
    bool getModelStopOnEndPoints() const { return _modelStopOnEndPoints; }
    bool getModelUseCurvePoints() const { return _modelUseCurvePoints; }

    bool useLinesForModel() const { return _tracingModelDrawingStyle == 1; }
    std::string getSpriteNameForDotModel() const { return "whitecircle-2.png"; }
    int getMinPointFromEndForCompletion();
    float getNotWordLineSize();

    // --- Word lists -------------------------------------------------------------
    bool restoreBundleWordList();
    void updateCurrentWordListFromSettings();
    void addEmptyWordList();
    void setCurrentWordList(WordList* list);
    WordList* getCurrentWordList() const { return _currentWordList; }
    engine::Vector<WordList*>& getWordLists() { return _wordLists; }
    void removeWordList(WordList* list);
    void removeTestWordListNamed(const std::string& name);
    bool saveWordListsOnDisk();
    std::string getUserWordListsPath() const { return _wordListsPath; }
    // Renames a list; every user whose "selectedWordList" found it by its
    // old name follows it to the new one.
    void renameWordList(WordList* list, const std::string& name);
    // What the start-up finds of an unfinished import or write: an import
    // killed half-way is finished or undone, unpacked copies are removed.
    void recoverUnfinishedImports();

    bool didImportFromURL(const std::string& path, const std::string& type);
    void whenAppReady();
    void resumeListener();
    bool importDataFromZip(const std::string& path);
    bool importDataFromXml(const std::string& path);
    std::string prepareZipExport();
    std::string prepareTxtExport();
    std::string getWordListXMLExportFilename() const { return "PomalineWordLists.xml"; }
    // The text the import alert shows for the last import: the number of
    // lists it added, or why it was refused.
    std::string getImportMessage(bool success) const;
    // The platform found no file to import: the listener is told as of a
    // failed import, with a message that says so.
    void reportNothingToImport();
    const std::string& getPendingImportPath() const { return _pendingImportPath; }
    const std::string& getPendingImportType() const { return _pendingImportType; }

    // The import a handed-over type asks for (the rows of the type table).
    enum class ImportKind { Zip, Lists, None };
    static ImportKind importKindForType(const std::string& type);

    // --- App settings mirrored at every reload (read directly by the screens) ---
    bool animateDotModel = true;
    bool sameScaleForEachLetter = false;
    bool soundGame = true;
    bool soundKeyPointWhenTracing = true;
    bool soundWhenTracing = true;
    bool backgroundMusicOnPages = true;
    bool soundWhenTracingModel = true;
    bool soundLetterNameAndPhonics = true;
    bool biggerMargins = false;
    bool fontChosen = false;
    // The same flag under the name the style chooser and the splash use.
    bool& fontStyleChosen = fontChosen;
    int okToRecord = 0;
    int handColor = 0;
    int fontStyle = 0;
    bool leftHanded = false;
    int backgroundColor = 0;
    // Letters (at least 1) of the word being traced; set by the word tracing layer.
    int wordLetterCount = 1;

private:
    friend class CVSingleton<TracingModel>;
    TracingModel();
    ~TracingModel();

    // Start-up helpers.
    void selectCurrentUserLanguage();
    void adoptDeviceLanguage();

    // Word-list helpers.
    bool importUnpackedBackup(const std::string& folder);
    // The new lists of a lists file, within what one import may add; false
    // (nothing changed) when the file is refused.
    bool selectImportedLists(const std::string& path, engine::Vector<WordList*>& added);
    // Puts the lists in front and moves the recordings in, all or nothing;
    // the current list stays the one the child uses.
    bool addImportedLists(const engine::Vector<WordList*>& added,
                          const std::vector<std::pair<std::string, std::string>>& recordings);
    // Stores `name` under "selectedWordList" in each other user's settings
    // file that holds `oldName`.
    void renameSelectionOfOtherUsers(const std::string& oldName, const std::string& name);

    // Animation helpers.
    bool lettersMatched();
    AnimationPreset* matchedPresetForCurrentLetter();
    void setCurrentAnimationPreset(AnimationPreset* preset);

    bool _firstPartDone = false;
    std::vector<engine::Node*> _listeners;
    engine::Vector<WordList*> _wordLists;
    int _sessionNumber = 0;
    ProfilesReports* _profilesReports = nullptr;
    std::string _particleName;
    std::string _animSpriteName;
    std::string _pendingImportPath;
    std::string _pendingImportType;
    int _importedListCount = 0;
    bool _importTooLarge = false;
    bool _importNothing = false;
    WordTracingLayer* _tracingLayer = nullptr;
    PX_LetterSoundMode _letterSoundMode = PX_LetterSoundMode_NameAndPhonic;
    bool _usersFileJustCreated = false;
    int _animationPresetIndex = 0;
    std::string _wordListsPath;
    std::string _tracingSettingsPath;
    engine::ValueMap _tracingSettings;
    engine::Vector<AnimationPreset*> _animationPresets;
    engine::Map<std::string, VectorAnimPreset*> _letterPresets;
    std::vector<engine::Color4F> _lineColors;
    WordList* _currentWordList = nullptr;
    // The list the word-lists file marks as current when read at start-up:
    // the current list when the user's setting names none.
    engine::RefPtr<WordList> _markedWordList;
    PX_ViewType _currentViewType = PX_ViewType_None;
    AnimationPreset* _currentAnimationPreset = nullptr;

    // Stored tracing settings and their live counterparts.
    float _modelTracingScale = 1.0f;
    float _modelUserMaxDistance = 1.0f;
    int _modelTracingType = 0;
    bool _modelShowCurveExample = true;
    int _modelUserTracingMode = 0;
    bool _modelStopOnEndPoints = true;
    bool _modelUseCurvePoints = false;
    int _tracingModelDrawingStyle = 0;
    float _modelLetterTracingSpeed = 1.0f;
    int _learningMode = 0;

    float _layerTracingScale = 1.0f;
    float _layerUserMaxDistance = 1.0f;
    int _layerTracingType = 0;
    bool _layerShowCurveExample = true;
    int _layerUserTracingMode = 0;
    bool _layerStopOnEndPoints = true;
    bool _layerUseCurvePoints = false;
};
