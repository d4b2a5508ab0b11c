<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>asserv::Accessibility</name>
    <message>
        <source>Aucune réponse tracée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne %1 %2, valeur finale %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Valeurs caractéristiques : %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repères du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repères du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche sur le graphique et dans un tableau les valeurs caractéristiques du dernier tracé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeurs caractéristiques du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeurs caractéristiques du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superposer les tracés du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superposer les tracés du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garde sur le graphique les cinq tracés précédents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer les tracés gardés du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer les tracés gardés du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages de l&apos;étude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Présentation, système premier ordre, système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schémas des chaînes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schéma de la chaîne du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hélice entraînée par un moteur à travers un réducteur ; un capteur mesure sa vitesse angulaire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schéma de la chaîne du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spot entraîné par un moteur à travers un réducteur ; un capteur mesure son angle de rotation.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::Analysis</name>
    <message>
        <source>Impossible d&apos;imprimer : l&apos;imprimante n&apos;a pas pu être ouverte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer : la page n&apos;a pas pu être achevée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier l&apos;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les données…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La constante de temps %1 n&apos;est pas encore réglée : déplacez le curseur « Taux » de la page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le coefficient d&apos;amortissement ζ n&apos;est pas encore réglé : déplacez le curseur « Coef d&apos;amortissement » de la page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain nul (K = 0) : %1. Réglez le curseur « Gain » de la page sur une valeur non nulle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 non réglé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Système premier ordre : K = %1 ; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, 1/τ = %1 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ζ non réglé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Système second ordre : K = %1 ; %2 ; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, ω0 = 1/τ2 = %1 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles du système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles du système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles en boucle fermée dans le plan complexe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partie réelle (rad/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partie imaginaire (rad/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôle : p = −1/τ = %1 rad/s (τ = %2 s) : un seul pôle, réel, la réponse ne dépasse pas sa valeur finale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles : p1 = %1 + %2 j et p2 = %1 − %2 j rad/s, sur le cercle de rayon ω0 = %3 rad/s et la droite d&apos;amortissement ζ = %4 (cos θ = ζ, θ = %5° depuis l&apos;axe réel négatif).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles réels : p1 = %1 rad/s et p2 = %2 rad/s (ζ = %3 ≥ 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>partie réelle (rad/s),partie imaginaire (rad/s)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>poles-premier-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>poles-second-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagramme de Bode du système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagramme de Bode du système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagramme de Bode : gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagramme de Bode : phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase (°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le gain en décibels n&apos;est pas défini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ω à −3 dB = %1 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1° à %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain statique 20·log K = %1 dB ; cassure %2 = %3 rad/s (%4 dB, %5°) ; bande passante à −3 dB : %6 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ; résonance à ωr = %1 rad/s, pic de %2 dB (%3 dB au-dessus du gain statique)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ; pas de résonance (ζ ≥ 1/√2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Asymptotes en tirets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pulsation (rad/s),gain (dB),phase (degrés)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bode-premier-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bode-second-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abaques du système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temps de réponse réduit tr5%·ω0 en fonction de ζ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ζ (coefficient d&apos;amortissement)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr5%·ω0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premier dépassement D1 en fonction de ζ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse la plus rapide juste au-dessus de ζ = %1 : tr5%·ω0 = %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Le point de la page sera alors marqué. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ζ = %1 : tr5%·ω0 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ζ = %1 : pas de dépassement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point de la page : ζ = %1 ; tr5%·ω0 = %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, soit tr5% = %1 s avec ω0 = %2 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ; pas de dépassement. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abaques-second-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse réduite du système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse indicielle normalisée s/(K·E) en fonction de t/τ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>63 % à t = τ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95 % à t = 3τ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la réponse reste à 0 et s/(K·E) n&apos;est pas défini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ = %1 s : la réponse atteint 63 % de K·E à t = τ = %1 s et 95 % à t = 3τ = %2 s (tr5% = τ·ln 20 = %3 s) ; K = %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reponse-reduite-premier-ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse du système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse du système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vues de l&apos;analyse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pôles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse réduite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abaques</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer la fenêtre d&apos;analyse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calcul impossible pour ces paramètres : %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image PNG (*.png);;Image SVG (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Données CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::AsservApplication</name>
    <message>
        <source>Erreur inconnue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ChartContextMenu</name>
    <message>
        <source>Copier l&apos;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les données…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ChartExport</name>
    <message>
        <source>le dossier n&apos;est pas accessible en écriture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;accès au fichier est refusé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier est en lecture seule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la taille maximale permise pour un fichier est atteinte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ce nom est celui d&apos;un dossier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nom n&apos;est pas valide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le fichier ne peut pas être créé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;écriture n&apos;a pas pu être achevée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier « %1 » : %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nom du fichier est vide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse indicielle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>temps (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer : l&apos;imprimante n&apos;a pas pu être ouverte.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ChartModel</name>
    <message>
        <source>consigne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur sortie</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::CommandLine</name>
    <message>
        <source>Affiche cette aide et quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche la version du programme et quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvre la fenêtre sur une page d&apos;étude : premier (système premier ordre) ou second (système second ordre). Sans cette option, la fenêtre s&apos;ouvre sur la présentation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue des textes : fr (français) ou en (anglais). Sans cette option, la première des langues préférées de l&apos;utilisateur que le programme connaît, le français sinon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>langue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche la place de chaque contrôle et quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilisation : %1 [options]

Étude asservissement : la réponse indicielle d&apos;un système du premier ordre
(la vitesse de l&apos;hélice d&apos;un sous-marin) et d&apos;un système du second ordre
(l&apos;angle du projecteur), tracée point par point.

Options :
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Les options de Qt (-platform, -style, ...) sont aussi acceptées.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pour l&apos;aide : %1 --help
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option inconnue « %1%2 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>valeur manquante après --page (premier ou second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>arguments incorrects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>argument inattendu « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page inconnue « %1 » (premier ou second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>langue inconnue « %1 » (fr ou en)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ControlTable</name>
    <message>
        <source>Lancer le tracé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variables du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constante de temps du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taux, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur de la constante de temps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur du gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse angulaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse indicielle du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne de fréquence de rotation de l&apos;hélice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En %2, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lancer le tracé du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace la réponse de l&apos;hélice à la consigne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur de la consigne de fréquence de rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne fréquence de rotation hélice (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fréquence finale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fréquence de rotation atteinte à la fin du tracé, en %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>position angulaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse indicielle du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variables du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constante de temps du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur de la constante de temps du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur du gain du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient d&apos;amortissement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur du coefficient d&apos;amortissement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coef d&apos;amortissement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lancer le tracé du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace la réponse du spot à la consigne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur de la consigne d&apos;angle de la lampe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne d&apos;angle de la lampe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne angle lampe (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle final</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle atteint par la lampe à la fin du tracé, en %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation du sous-marin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation sous marin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclinaison lampe </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclinaison de la lampe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de %1 à %2 par pas de %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::CoreMessage</name>
    <message>
        <source>Division par zéro en virgule flottante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opération en virgule flottante incorrecte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Débordement de virgule flottante</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ErrorReport</name>
    <message>
        <source>Erreur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseSheet</name>
    <message>
        <source>Exercice %1 — %2 : %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne : échelon de %1 appliqué à t = 0 s. Réponse relevée :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>consigne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lire sur la courbe le gain statique K, la constante de temps τ et le temps de réponse à 5 % tr5% :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lire sur la courbe le gain statique K, le premier dépassement D1 et son instant t1 ;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en déduire le coefficient d&apos;amortissement ζ et la pulsation propre ω0 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — page %2 sur %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercice %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercices %1 à %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Étude asservissement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>consigne </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2 ; K = %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ = %1 s (réponse à 63 % : %2 %3) ; tr5% = %4 s ; temps de montée 10-90 % = %5 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2 ; K = %3 ; D1 = %4 % ; t1 = %5 s ; pic = %6 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pseudo-période = %1 s ; tr5% = %2 s ; ζ (de D1) = %3 ; ω0 (de t1) = %4 rad/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nombre d&apos;exercices doit être compris entre 1 et %1 (donné : %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le premier numéro doit être compris entre %1 et %2 (donné : %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dernier exercice (%1) dépasse le numéro %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Étude asservissement — identification d&apos;une réponse indicielle. Nom : ………………………………</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corrigé, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeurs arrondies à trois chiffres significatifs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolérances du programme : K et t1 à 5 %, τ, tr5% et ω0 à 10 %, D1 à 10 % ou 1 point, ζ à 0,05.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier « %1 » : %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier n&apos;est pas accessible en écriture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;accès au fichier est refusé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier est en lecture seule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le dossier n&apos;existe pas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la taille maximale permise pour un fichier est atteinte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ce nom est celui d&apos;un dossier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le fichier ne peut pas être créé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;écriture n&apos;a pas pu être achevée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le nom du fichier est vide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseTexts</name>
    <message>
        <source>premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vitesse de l&apos;hélice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>angle du projecteur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr/mn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse de l&apos;hélice (tr/mn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle du projecteur (degrés)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr5%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gain statique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>constante de temps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>temps de réponse à 5 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>premier dépassement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>instant du premier dépassement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coefficient d&apos;amortissement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pulsation propre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ou </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 à %2 près</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K : valeur finale de la réponse divisée par la consigne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ : temps où la réponse atteint 63 % de sa valeur finale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr5% : temps après lequel la réponse reste à moins de 5 % de sa valeur finale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D1 : hauteur du premier pic au-dessus de la valeur finale, en % de cette valeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t1 : temps du premier pic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ζ : déduit de D1 par ζ = −ln(D1) / √(π² + ln²(D1)), D1 pris entre 0 et 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ω0 : déduite de t1 et ζ par ω0 = π / (t1 √(1 − ζ²))</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::ExerciseWindow</name>
    <message>
        <source>Verdict pour </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> en </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice — </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice d&apos;identification du </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice n° :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>numeroexercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numéro de l&apos;exercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tapez le numéro donné par l&apos;enseignant, de 1 à 9999.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>consigneexercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne de l&apos;exercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercicesuivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feuilleexercices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feuille d&apos;exercices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre une feuille d&apos;exercices et son corrigé en PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>courbeexercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Courbe de l&apos;exercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temps t (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reponse_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verdict_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>verifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vérifier les réponses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resultat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Résultat de la vérification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score de la séance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>explications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment lire les valeurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.pdf);;CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consigne : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse indicielle de l&apos;exercice %1 : consigne %2 %3, de 0 à %4 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réponse manquante : saisissez un nombre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre : écrivez par exemple 1,5 ou 1.5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Juste (valeur exacte %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✗ Faux : la valeur exacte est %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucune réponse à vérifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sur %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>réponse juste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>réponses justes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr5% = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aucun exercice vérifié</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 sur %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dialoguefeuille</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Les deux (l&apos;exercice N de chaque étude)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Étude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premier numéro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre d&apos;exercices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avec le corrigé (PDF et CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avec le corrigé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Étude :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premier numéro :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de numéros :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer la feuille</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer la feuille d&apos;exercices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exercices-%1.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer le corrigé (PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>corrige-%1.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les réponses (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reponses-%1.csv</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::MainWindow</name>
    <message>
        <source>Etude asservissement (réalisé par Tornavel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice du premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exercice du second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvre une fenêtre d&apos;exercice : lire sur une courbe les valeurs caractéristiques et les faire vérifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse du système premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse du système second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvre la fenêtre d&apos;analyse : pôles, diagramme de Bode et %1, qui suivent les curseurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>réponse réduite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abaques</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>présentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premier ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second ordre</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::RunComparison</name>
    <message>
        <source>K = %1 ; τ = %2 ; %3 tr/mn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>premier-ordre_K%1_tau%2_%3trmn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>second-ordre_K%1_zeta%2_tau%3_%4deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrement impossible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image PNG (*.png);;Image SVG (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les données</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Données CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Système premier ordre : fréquence de rotation de l&apos;hélice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Système second ordre : angle de la lampe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracé conservé : </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::SceneUnavailable</name>
    <message>
        <source>Vue 3D indisponible : la version d&apos;OpenGL de cette machine est trop ancienne pour dessiner la scène.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vue 3D indisponible : le contexte OpenGL a été perdu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vue 3D indisponible : OpenGL n&apos;a pas pu être initialisé sur cette machine.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::StudyPage</name>
    <message>
        <source>Superposer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::StudyTable</name>
    <message>
        <source>
Analyse :
  study-table first|second ... --bode [--from W --to W --points N]
                        diagramme de Bode en CSV omega,gain_db,phase_deg :
                        N pulsations (rad/s) réparties sur une échelle
                        logarithmique de W à W ; par défaut 201, deux
                        décades de part et d&apos;autre de la cassure
  study-table first|second ... --poles
                        pôles en boucle fermée en CSV re,im (rad/s)
  study-table reduced-time [--from Z --to Z --points N]
                        abaques du second ordre en CSV zeta,tr5_omega0,d1 :
                        temps de réponse réduit tr5%·ω0 et premier
                        dépassement D1 (%, vide dès zeta = 1) pour N
                        amortissements répartis sur une échelle
                        logarithmique ; par défaut 201 de 0.01 à 10
  Pour --bode et --poles, la consigne (--setpoint) est facultative ;
  --poles n&apos;a pas besoin du gain.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : %2 n&apos;est pas un nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : %2 n&apos;est pas un nombre de points entier de 2 à 1000000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option inconnue %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 donnée deux fois</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : valeur manquante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 à %2 par pas de %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : %2 est hors de l&apos;intervalle accepté, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 manquante (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option --from : %1 doit être strictement positif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option --to : la fin (%1) doit dépasser le début (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--bode et --poles ne vont pas ensemble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : seulement avec --bode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option --damping : seulement pour le second ordre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le gain fixe le niveau du diagramme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>constante de temps : 1 à 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coefficient d&apos;amortissement : 0.1 à 0.99</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gain nul : le gain en décibels n&apos;est pas défini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la pulsation de début</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;amortissement de début</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilisation : study-table first --gain G --tau T --setpoint V
              study-table second --gain G --damping Z --setpoint A [--tau T]
              study-table first|second ... --characteristics

Affiche en CSV la réponse indicielle d&apos;une étude, telle que la fenêtre
d&apos;Étude asservissement la trace : 193 lignes de 0 à 24 s, colonnes
time,setpoint,response,readout (temps, consigne, réponse à 21 chiffres
significatifs, valeur affichée). Chaque valeur est prise comme le curseur
correspondant la donnerait.

Études :
  first                 système premier ordre (vitesse de l&apos;hélice)
  second                système second ordre (angle du projecteur)

Options (valeurs acceptées, comme sur les curseurs) :
  --gain G              gain : 0 à 1
  --tau T               constante de temps : 1 à 5 (second ordre :
                        facultative, 1 par défaut ; pulsation propre 1/T)
  --damping Z           coefficient d&apos;amortissement (second ordre) :
                        0.1 à 0.99
  --setpoint V          consigne : vitesse angulaire de 0 à 3000
                        (premier ordre), angle de 0 à 360 (second ordre)
  --characteristics     affiche les valeurs caractéristiques (valeur
                        finale, constante de temps, temps de réponse à 5 %,
                        dépassement…) en CSV name,value,unit au lieu de
                        la réponse ; une valeur non définie est vide
  --lang fr|en          langue des messages : français ou anglais (par
                        défaut, la première des langues préférées de
                        l&apos;utilisateur que le programme connaît, le
                        français sinon)
  -h, --help            affiche cette aide et quitte
  -v, --version         affiche la version et quitte

Codes de sortie : 0 table écrite, 1 erreur de calcul du modèle,
2 mauvaise utilisation (message sur la sortie d&apos;erreur).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>langue inconnue « %1 » (fr ou en)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilisation : study-table sheet --study first|second|both --from N --count C
                                --output FICHIER.pdf [--answers FICHIER.pdf]
                                [--answers-csv FICHIER.csv]

Écrit une feuille d&apos;exercices d&apos;identification (A4, deux exercices par
page) : pour chaque exercice, la réponse indicielle imprimée sur papier
millimétré et les questions. L&apos;exercice N de la feuille est l&apos;exercice N
de la fenêtre « Exercice… » du programme.

Options :
  --study first|second|both  premier ordre, second ordre, ou les deux
                             (l&apos;exercice N de chaque étude)
  --from N                   premier numéro d&apos;exercice, de 1 à 9999
  --count C                  nombre de numéros, de 1 à 200
  --output FICHIER.pdf       la feuille d&apos;exercices
  --answers FICHIER.pdf      le corrigé (facultatif)
  --answers-csv FICHIER.csv  les réponses exactes en CSV (facultatif) :
                             exercise,study,gain,tau,damping,omega0,
                             setpoint,unit,final,t63,tr5,d1,t1,pseudo_period
  -h, --help                 affiche cette aide et quitte

Codes de sortie : 0 fichiers écrits, 1 échec d&apos;écriture (rien n&apos;est laissé
à moitié écrit), 2 mauvaise utilisation (aucun fichier écrit).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : « %2 » n&apos;est pas un nombre entier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option inconnue « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 manquante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>étude inconnue « %1 » : first, second ou both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le même fichier « %1 » est donné pour deux documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voir « study-table sheet --help ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : « %2 » n&apos;est pas un nombre (accepté : %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>étude manquante : « first » ou « second »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>étude inconnue « %1 » : « first » ou « second »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 : valeur manquante (accepté : %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option %1 manquante (accepté : %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::TabControl</name>
    <message>
        <source>Onglets précédents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onglets suivants</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::TeachingAids</name>
    <message>
        <source>Repères</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, hors du tracé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur finale = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tr5% = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tm 10-90 % = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur finale = %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pseudo-période = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pic = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pic = %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>asserv::Units</name>
    <message>
        <source>tr/mn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrès</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrés</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
