#pragma once

class AdsManager;

// The game's ads manager on an object "AdsManager", with its templates (the ad loader
// overlay, the dialog, the loading screen) and the local ad network and analytics it talks
// to as children. Every scene holds one, so the game can start in any of them; the first
// of a run is kept and a copy in a later scene removes itself.
AdsManager& AddAdsManager();
