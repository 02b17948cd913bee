#pragma once
// The scene-authoring kit: what every scene builder uses to put its world together, so that no
// builder writes its own object, layout or button helpers and all scenes look alike. Include
// this one header (or the part you need):
//
//   scene_object.h    kit::Make(world, name, parent).At(..).Solid(..).Tag(..).Layer(..): an
//                     object with its mesh, material, collider, trigger, body, tag and layer in
//                     one expression; kit::Node and kit::Point for empty objects and places;
//                     kit::AddSound for an audio source; kit::SetLayerBelow.
//   palette.h         kit::colour::k... shared colours; kit::TownMaterials, the ground and
//                     building materials of a town.
//   stage.h           kit::AddDaylight (sun, ambient, fog) and kit::AddMainCamera.
//   ui_layout.h       rects in one expression: kit::BottomLeft, TopLeft, Centred, Pinned,
//                     Stretched, Inset; kit::Stack and kit::Grid for rows, pages and cells.
//   ui_elements.h     kit::ScreenCanvas, Element, Panel, Label, Picture, FilledImage, AddGroup,
//                     LabelledPanel, TextButton (label and handler in the call), ButtonLabel,
//                     SliderBar, CheckBox.
//   humanoid_figure.h the procedural humanoid: kit::BuildFigure, FigureLook, BreathingController.
//   prefabs.h         kit::Person (a standing figure with an animator), kit::TriggerZone.
//   bike_hold_buttons.h kit::BikeHoldButtons, the six hold buttons of a bike's HUD, and
//                     kit::WireHoldButtons, a bike's input pointed at them.
//
// A builder that creates objects outside a scene load and wires references between them holds
// an engine::SceneBuildScope while it works, so that no component wakes before its references
// are set and an early return cannot leave the build open. The prefabs hold one themselves.
#include "scenes/common/bike_hold_buttons.h"
#include "scenes/common/humanoid_figure.h"
#include "scenes/common/palette.h"
#include "scenes/common/prefabs.h"
#include "scenes/common/scene_object.h"
#include "scenes/common/stage.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"
