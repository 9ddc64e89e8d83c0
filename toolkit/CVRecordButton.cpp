/*
 * Takes a button through its normal, countdown and recording looks. prepareRecord queues the
 * countdown, whose last step calls startRecordingNow; that tells the delegate and then changes the
 * look. Countdown and pulse are both actions on the button itself, so forceNormalButtonState ends
 * either one by stopping them all.
 */
#include "toolkit/CVRecordButton.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "toolkit/CVColors.h"

CVRecordButton* CVRecordButton::create(const engine::Size& size) {
    return engine::createWith<CVRecordButton>([&](CVRecordButton* button) { return button->initRecordButton(size); });
}

bool CVRecordButton::initRecordButton(const engine::Size& size) {
    _recordTitle = CVLocalization::getString("Record", "");
    _stopTitle = CVLocalization::getString("Stop Recording", "");
    const engine::Color3B white = engine::Color3B::WHITE;
    if (!initButton(_recordTitle, kRecordPicture, size, CV_BT_Type_DefaultImageLeft, "", white, white, white, white,
                    white)) {
        return false;
    }
    recording = false;
    setButtonString(_recordTitle);
    colorImage(CV_RECORD_BT_UI_COLOR);
    return true;
}

void CVRecordButton::setLabelString(const std::string& text) {
    CVSound::shared()->playEffect(kBeepEffect, 0.1f, 1.0f);
    setButtonString(text);
}

void CVRecordButton::prepareRecord() {
    // Only the pointer is captured, so the text must outlive the countdown, as string literals do.
    auto say = [this](const char* text) { return engine::CallFunc::create([this, text] { setLabelString(text); }); };
    // The title changes at 0.2, 1.2 and 2.2 s, each time with a beep.
    engine::Action* countdown = engine::Sequence::create(
        engine::DelayTime::create(0.2f), say("1"), engine::DelayTime::create(1.0f), say("2"),
        engine::DelayTime::create(1.0f), say("3"), engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { startRecordingNow(); }));
    countdown->setTag(kCountdownActionTag);
    runAction(countdown);
}

void CVRecordButton::startRecordingNow() {
    if (delegate) {
        // The delegate must set recording during this call. Otherwise the title stays at "3" until
        // forceNormalButtonState runs. Without a delegate the flag is not looked at.
        delegate->buttonStartRecordNow();
        // The delegate sets the flag once the recorder runs.
        if (!recording) return;
    }
    setButtonString(_stopTitle);
    doImage(kStopPicture);
    colorImage(CV_STOP_BT_UI_COLOR);
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.7f, CVBT_WARNING_DEF_BACK_COLOR), engine::TintTo::create(0.7f, CV_MAIN_UI_COLOR))));
}

void CVRecordButton::forceNormalButtonState() {
    // Comes first, because a running pulse would tint the button again after the white set below.
    // The recording flag is left to the owner.
    stopAllActions();
    setButtonString(_recordTitle);
    doImage(kRecordPicture);
    colorImage(CV_RECORD_BT_UI_COLOR);
    setColor(engine::Color3B::WHITE);
}
