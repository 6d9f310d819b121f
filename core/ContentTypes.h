#pragma once

// Registers every type that scene files, data assets and stored calls may name. Called once before any
// content loads (the program's start and test fixtures).
void RegisterContentTypes();

// Each subsystem's part of the list.
void RegisterCoreTypes();
void RegisterLogicTypes();
void RegisterTriggerTypes();
void RegisterMoverTypes();
void RegisterLegacyMoverTypes();
void RegisterMoverPropTypes();
void RegisterNavTypes();
void RegisterPresentationTypes();
void RegisterFlowTypes();
void RegisterWorldTypes();
void RegisterCharacterTypes();
void RegisterAITypes();
void RegisterTotemTypes();
void RegisterWorldInputTypes();
void RegisterFrontendTypes();
void RegisterSdkTypes();
void RegisterEditionServiceTypes();
