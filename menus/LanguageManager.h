#pragma once
// A one-instance manager with no behaviour of its own; scenes place it for later localisation.

#include "framework/Singleton.h"

namespace ZarvoGame::Managers {

class LanguageManager : public ZarvoGame::Utilities::Singleton<LanguageManager> {
    RS_OBJECT(LanguageManager, ZarvoGame::Utilities::Singleton<LanguageManager>)
};

}  // namespace ZarvoGame::Managers
