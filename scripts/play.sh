#!/usr/bin/env bash
# Sets everything up on first use, then starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
# Without --scene the game starts where a player's does: the consent splash, then the menu.
exec build/release/app/rider "$@"
