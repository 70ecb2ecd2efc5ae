#pragma once
// Run-time class records: a class name, a schema and the base class, which the
// archive writes in front of an object and checks when it reads one back.
//
//   class CBackGammonDoc : public CDocument { DECLARE_SERIAL(CBackGammonDoc) ... };
//   IMPLEMENT_SERIAL(CBackGammonDoc, CDocument, VERSIONABLE_SCHEMA | 1)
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

  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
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

#define DECLARE_SERIAL(class_name) DECLARE_DYNAMIC(class_name)

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema)                          \
  CRuntimeClass class_name::class##class_name = {#class_name, (schema),                       \
                                                 RUNTIME_CLASS(base_class_name), nullptr};    \
  static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                    \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF)
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema)
