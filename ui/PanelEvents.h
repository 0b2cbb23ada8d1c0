#pragma once
// The panels follow the model's changes: the queue panel its characters' queues, the clip files
// browser the clips written, the characters control the active character, the land browser the
// land's name, the number labels the roster. One subscription to
// the event bus serves whichever panels are registered (Panels.h) when a change comes.

namespace zendra {

struct QueueChange;

// Subscribes once per reset of the state; panels call it when they are made.
void ListenToModel();
// What one change asks of the registered panels.
void FollowQueueChange(const QueueChange& c);
// The characters' number labels read their character's number and show as SM::CharDigitsShown says.
void FollowCharDigits();
void ResetPanelEvents();

}  // namespace zendra
