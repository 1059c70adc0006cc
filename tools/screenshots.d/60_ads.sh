# Ads after the tutorial (the simulated networks; the first interstitial of the run shows at once):
#   60_ads_banner.png        the menu with the AdMob banner strip at the bottom
#   61_ads_win_share.png     the win panel: the Share button at its top right, the banner below
#   62_ads_shared.png        the notification naming "shared img.png" after Share
#   63_ads_interstitial.png  Next on the win panel shows an interstitial over the end screen
#   64_ads_settings_share.png  the menu's settings popup after its Share button, with the notice
run "ads" <<SCRIPT
$setup
store set-int OpenAdsOnAwake 1
until-scene Menu
seconds 6
screenshot $out/60_ads_banner.png
$win0
seconds 5
click Canvas/StarSpinPanel/Content/CloseButton
frames 30
screenshot $out/61_ads_win_share.png
click Canvas/WinPanel/Content/ShareButton
seconds 0.5
screenshot $out/62_ads_shared.png
click Canvas/WinPanel/Content/Next
frames 3
screenshot $out/63_ads_interstitial.png
SCRIPT

run "ads settings share" <<SCRIPT
$setup
until-scene Menu
seconds 6
click Canvas/MenuPanel/TopBar/SettingsButton
seconds 1
click Canvas/SettingsPanel/Content/ShareButton
seconds 0.6
screenshot $out/64_ads_settings_share.png
SCRIPT
