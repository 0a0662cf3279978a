#pragma once
// The game's content: scenes, settings, channels and the practice levels.

#include "ContentDocument.h"

#include <map>
#include <string>

namespace contentgen {

/// Relative path (under assets/) -> file contents.
using ContentFiles = std::map<std::string, std::string>;

void AddChannels(ContentFiles& files);
void AddSettings(ContentFiles& files);
void AddPracticeLevels(ContentFiles& files);
void AddSplashScene(ContentFiles& files);
void AddGameScene(ContentFiles& files);
/// Everything above.
ContentFiles GenerateAll();
/// Pretty JSON with a final line break: the form every content file is written in.
std::string Format(const json& document);

}  // namespace contentgen
