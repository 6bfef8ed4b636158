#pragma once
// A 64-bit fingerprint of what a scene file holds, so that the window can tell after every
// event whether its document differs from the file (or the autosave) without keeping a copy
// of all its lines: two documents that would write different files differ in it but for a
// chance of 2^-64.
#include <cstdint>

#include "document/SceneFile.h"

std::uint64_t DocumentFingerprint(const SceneFileContent& content);
// The same for the pieces the window keeps apart; the scene's computed sets, its camera
// views' scale and origins do not count.
std::uint64_t DocumentFingerprint(const Scene& scene, const ViewSettings& view, const PictureOptions& picture,
                                  const std::vector<NamedView>& namedViews);
