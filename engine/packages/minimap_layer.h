#pragma once
// The layer minimap-only things live on (icons, route lines). Scenes leave it out of the main
// cameras' culling masks so the icons are seen only from above, on the minimap.
namespace engine {

inline constexpr int kMinimapLayer = 12;
inline constexpr int kMinimapLayerMask = 1 << kMinimapLayer;

}  // namespace engine
