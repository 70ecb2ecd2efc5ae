/*
 * Links the run-time class records in two ways: base-class pointers, which IsKindOf follows, and a
 * list for FromName, filled by AFX_CLASSINIT objects during static initialisation.
 */
#include "platform/afx/runtime_class.h"

#include <cstring>

namespace {
// Constant-initialised, so it is already null before a static AFX_CLASSINIT in any other source
// file runs.
CRuntimeClass* g_firstClass = nullptr;
}

CRuntimeClass CObject::classCObject = {"CObject", 0xFFFF, nullptr, nullptr, nullptr};

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Starts at the class itself, so a class counts as derived from itself.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == base) return TRUE;
  }
  return FALSE;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
  if (name == nullptr) return nullptr;
  // CObject's record is not registered through AFX_CLASSINIT, so the list search would miss it.
  if (std::strcmp(name, CObject::classCObject.m_lpszClassName) == 0) return &CObject::classCObject;
  for (const CRuntimeClass* c = g_firstClass; c != nullptr; c = c->m_pNextClass) {
    if (std::strcmp(name, c->m_lpszClassName) == 0) return c;
  }
  return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) {
  newClass->m_pNextClass = g_firstClass;
  g_firstClass = newClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
