#!/usr/bin/env bash
# Sets everything up on first use, then starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/app/rider "$@"
