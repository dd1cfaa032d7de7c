#pragma once
// A few made-up kennels for the shared and the private kennel register of the sample home, some with
// stud males, breeding females and young animals and their photos.

namespace qv {

class Database;

// Adds the sample kennels to a freshly set-up register (both registers' tables must exist).
void addSampleKennels(Database& db);

} // namespace qv
