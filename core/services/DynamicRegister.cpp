/*
 * Enabling adds the component to the register's DynamicRegister list; disabling takes it out.
 */
#include "core/services/DynamicRegister.h"

void DynamicRegister::OnEnable() { RegisterAs<DynamicRegister>(this); }

void DynamicRegister::OnDisable() { UnregisterAs<DynamicRegister>(this); }
