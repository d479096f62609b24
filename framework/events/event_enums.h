#pragma once
// The enumerations that name the game's events on the bus. A constant used as a key stands for its
// name ("Win"), so constants of the same name in different enumerations address one event
// (MainEnumEvent::Clear and MainEvents::Clear), and a string key of that name reaches it too.
// They live in the global namespace; the values are fixed.

#include "platform/core/enum_names.h"

/// Main flow events.
QUILLON_ENUM(MainEnumEvent, NextLevel, Restart, Win, Fail, Pause, Clear, PrepareLevel, PreparePlayer,
             PrepareGame, GeneratePlayer, SetFinishPoint);

/// Game state events.
QUILLON_ENUM(GameStatesEM, Paused, EndGame, StartGame, OnWin, OnFail);

/// Requests to open the start and result popups.
QUILLON_ENUM(PopupsEnum, OpenStartGame, OpenLosePopup, OpenWinPopup);

/// Level generation events.
QUILLON_ENUM(GenerateEnumEM, Generate, Update, SetPlayer);

/// Camera shake events.
QUILLON_ENUM(CameraEM, StopShake, StartShake);

/// Preparation and session events; defined for other games, unused here.
QUILLON_ENUM(MainEvents, Clear, PreparePlayer, PrepareLevel, PrepareGame, GameStarted, GameEnded);
