#pragma once

// OBJ faces wind counter-clockwise seen from their front; the program's faces wind the other
// way (a face's normal is (P2 - P0) x (P1 - P0)). Between the two the corners go in reverse
// order with the first kept in its place: a file's corners a b c d are a mesh's a d c b, and
// the same mapping takes the mesh's back to the file's, so a round trip gives the same faces.
inline int ReversedCorner(int corner, int corners)
{
    return corner == 0 ? 0 : corners - corner;
}
