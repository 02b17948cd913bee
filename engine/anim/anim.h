#pragma once
// Everything of the animation layer in one include.
#include "engine/anim/anim_system.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/human_bones.h"
#include "engine/anim/humanoid_map.h"
#include "engine/anim/multi_aim_constraint.h"
#include "engine/anim/multi_parent_constraint.h"
#include "engine/anim/multi_rotation_constraint.h"
#include "engine/anim/rig.h"
#include "engine/anim/rig_constraint.h"
#include "engine/anim/two_bone_ik_constraint.h"
