#pragma once
// The interface through which the engine drives the application object.
// Interim: only the question the configuration asks so far; the life cycle completes it.

class IQZEngineGameContext {
public:
    virtual ~IQZEngineGameContext() = default;
    virtual bool IsWeakDevice() = 0;
};

// The registered application object, or null.
IQZEngineGameContext* appGetGameContext();
void appSetGameContext(IQZEngineGameContext* context);
