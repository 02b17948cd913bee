#pragma once
// The ad manager as far as the remote configuration needs it: its app-open choice and the call
// that starts both ad SDKs. Everything else (its single instance, gates, formats, the SDK start
// itself) arrives with the ad manager's own files.
#include "engine/core/component.h"

class Ads_Manager : public engine::Component {
public:
    // App-open ads come from the second network; written from the remote switches before the
    // SDKs start, so the choice is made before any SDK reports ready.
    bool isAdmobAppOpen = false;

    // Starts both ad SDKs. Virtual so that tests can watch the moment it is called.
    virtual void InitializeMaxlovin() {}

    void Inspect(engine::Inspector& inspector) override { inspector.Field("isAdmobAppOpen", isAdmobAppOpen); }
};
