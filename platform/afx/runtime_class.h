#pragma once
// Run-time class records: a class name, a schema and the base class, which the
// archive writes in front of an object and checks when it reads one back, and
// for classes declared creatable a function that makes a new object (the
// document template makes its document, frame and view that way).
//
//   class CBackGammonDoc : public CDocument { DECLARE_SERIAL(CBackGammonDoc) ... };
//   IMPLEMENT_SERIAL(CBackGammonDoc, CDocument, VERSIONABLE_SCHEMA | 1)
//   class CMainFrame : public CFrameWnd { DECLARE_DYNCREATE(CMainFrame) ... };
//   IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)
#include "platform/core/win_types.h"

class CObject;

// A schema with this bit set accepts files of any schema; the archive hands
// the schema it found to the object instead of refusing the file.
inline constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
  const char* m_lpszClassName;
  UINT m_wSchema;
  const CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // the list of every registered class
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be made by name

  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // A new object of the class (the caller owns it); null when it is not creatable.
  CObject* CreateObject() const;
  // A registered class by exact (case-sensitive) name; null when there is none.
  static const CRuntimeClass* FromName(const char* name);
};

// Puts a class record on the list that FromName searches.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;

  static CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                            \
 public:                                                       \
  static CRuntimeClass class##class_name;                      \
  const CRuntimeClass* GetRuntimeClass() const override;

// Creatable classes get a static CreateObject inside the class, so that a
// protected constructor still serves.
#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema, create)                     \
  CRuntimeClass class_name::class##class_name = {#class_name, (schema),                          \
                                                 RUNTIME_CLASS(base_class_name), nullptr, create}; \
  static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                       \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
  CObject* class_name::CreateObject() { return new class_name; }                           \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                              \
  CObject* class_name::CreateObject() { return new class_name; }                           \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema, &class_name::CreateObject)
