#!/usr/bin/env bash
# Sets everything up on first use, then starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
# The menu by name: the first scene of the build list changes as scenes are added in front.
exec build/release/app/rider --scene MianMenu "$@"
