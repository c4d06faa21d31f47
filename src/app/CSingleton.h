#pragma once
// One lazily created instance per class, reached through getInstance() and never
// destroyed: tables, stores and managers live until the process ends. A class may
// derive from CSingleton<Itself> or simply be reached through it; both share the
// same instance. Main thread only, so no lock.

template <class T>
class CSingleton {
public:
    virtual ~CSingleton() = default;

    static T* getInstance() {
        if (m_kInstance == nullptr) {
            m_kInstance = new T();
        }
        return m_kInstance;
    }

private:
    static inline T* m_kInstance = nullptr;
};
