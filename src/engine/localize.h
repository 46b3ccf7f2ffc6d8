#pragma once
// The game's translations: one dictionary per language of res/languages.xml, the one in use
// chosen by the current profile's language index.
#include <string>

class Dictionary;
namespace Engine {
class Actor;
}

// Reads the dictionary file names from res/languages.xml in the working folder (not through
// the file manager): the "filename" attribute of every child of the document's first element,
// "" where it is absent. A file that does not parse gives an empty list. The dictionaries of the
// list before are dropped, to be loaded for the new list on first use.
void LoadLanguageList();
// The number of languages in the list, loading it on first use.
int GetLanguageCount();
// The file name of a language, "" for an index outside the list.
std::string GetLanguageFile(int index);

// The dictionary of the current profile's language index; the language list and the
// dictionaries are loaded on first use. An index outside the list gives the first dictionary
// (with a log line), an empty list an empty dictionary; a language whose file could not be
// read gives the first.
Dictionary& GetDictionary();

// The key's text, or the key itself when the dictionary has none.
std::string Localize(const std::string& key);
// The key's text, or "" when the dictionary has none.
std::string LocalizeExisting(const std::string& key);

// Sets the text of every text actor below the actor again, so that it is translated anew;
// the children of a text actor are not visited. Nothing for null.
void RelocalizeTextActors(Engine::Actor* actor);
